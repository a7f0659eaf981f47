// The command line's output and the hand-over to the window on Windows, without a console:
// what a redirected output receives, and arguments passed on unchanged.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/win32/console_command.h"
#include "app/win32/console_output.h"
#include "app/win32/wide_text.h"
#include "support/files.h"

namespace {

using namespace tunaro_win32;

TEST(ConsoleOutput, WholeUtf8PrefixNeverCutsACharacter) {
  const struct {
    std::string text;
    std::size_t whole;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xe5\x87\xa6", 4},          // a, 処
      {"a\xe5\x87", 1},              // 処 without its last byte
      {"a\xe5", 1},                  // only its lead byte
      {"\xf0\x9f\x8e\xb5", 4},       // a four-byte character
      {"\xf0\x9f\x8e", 0},
      {"\xef\xbd\xb1\xef\xbe", 3},   // ｱ, then half of ﾙ
      {"\x80\x80", 2},               // no lead byte will come: they go out as they are
  };
  for (const auto& c : cases) EXPECT_EQ(whole_utf8_prefix(c.text), c.whole) << testing::PrintToString(c.text);
}

// Redirected to a file: the UTF-8 bytes with CR LF line ends, whatever the code page, also when a
// character comes in two writes.
TEST(ConsoleOutput, ARedirectedOutputGetsUtf8WithCrLf) {
  testing_support::TempDir dir;
  const std::string path = dir / "out.txt";
  HANDLE file = CreateFileW(widen_utf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    ConsoleOutput buffer(file);
    EXPECT_FALSE(buffer.console());
    std::ostream out(&buffer);
    out << "tunaro: notice: \xe5\x87\xa6\xe7\x90\x86\xe5\xae\x8c\xe4\xba\x86 [OK]\n\xe6";
    out.flush();
    out << "\x9b\xb2\nlast";
  }
  CloseHandle(file);
  EXPECT_EQ(testing_support::read_file(path),
            "tunaro: notice: \xe5\x87\xa6\xe7\x90\x86\xe5\xae\x8c\xe4\xba\x86 [OK]\r\n\xe6\x9b\xb2\r\nlast");
}

// What tunaro.com hands to tunaro.exe reads back as the same arguments.
TEST(ConsoleOutput, QuotedArgumentsComeBackUnchanged) {
  const std::vector<std::wstring> args = {L"plain", L"", L"with space", L"C:\\音楽\\曲 1.asx", L"end\\",
                                          L"sp ace\\", L"a\"b", L"a\\\"b", L"\\\\server\\share\\x y\\", L"\t"};
  std::wstring line = L"tunaro.exe";
  for (const std::wstring& arg : args) line += L" " + quoted_argument(arg);
  int count = 0;
  wchar_t** back = CommandLineToArgvW(line.c_str(), &count);
  ASSERT_EQ(count, static_cast<int>(args.size()) + 1);
  for (std::size_t i = 0; i < args.size(); ++i) EXPECT_EQ(back[i + 1], args[i]) << narrow_utf8(line);
  LocalFree(back);
}

}  // namespace
