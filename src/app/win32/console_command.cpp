#include "app/win32/console_command.h"

#include <shellapi.h>

#include <ostream>

#include "app/command_texts.h"
#include "app/win32/wide_text.h"
#include "platform/user_language.h"

namespace tunaro_win32 {

std::vector<std::string> program_arguments() {
  int count = 0;
  wchar_t** given = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(narrow_utf8(given[i]));
  // CommandLineToArgvW returns one block holding the array and its strings, so a single LocalFree
  // after the copying releases it all.
  LocalFree(given);
  return args;
}

std::optional<int> run_without_window(const app::CommandLine& command, OutputHandles handles) {
  ConsoleOutput out_buffer(handles.out), err_buffer(handles.err);
  std::ostream out(&out_buffer), err(&err_buffer);
  const platform::Language language = platform::user_language();
  if (command.mode == app::CommandLine::Mode::help) {
    app::print_help(out, language);
    out << app::command_text(app::CommandText::help_on_windows, language);
    return 0;
  }
  return app::run_without_window(command, out, err, is_console(handles.err), language);
}

std::wstring quoted_argument(std::wstring_view argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) return std::wstring(argument);
  std::wstring quoted = L"\"";
  // Length of the current run of backslashes, held back until the next character decides how many
  // to write: a\"b has a run of 1 before the quote and gets 1 * 2 + 1 = 3.
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and the quote escaped; elsewhere they stand as they are.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

}  // namespace tunaro_win32
