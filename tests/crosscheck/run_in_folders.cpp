// Runs one program several times, each in its own working folder, for a comparison with the
// Linux build. scripts/wine-test starts it once per system code page, with the same
// arguments both times, so each run works in ROOT\cp<code page> and never meets the other.
//
// Usage: run_in_folders ROOT PROGRAM --in FOLDER [ARGUMENTS...] [--in FOLDER [ARGUMENTS...]]...
// Run k (from 1) works in ROOT\cp<code page>\FOLDER; what it writes to standard output and
// error goes to ROOT\cp<code page>\run-k.log, followed by the line "exit <status>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD run_time_limit_ms = 60000;

// Quoted as the C runtime splits a command line again: backslashes count only before a quote.
std::wstring quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

// Written as UTF-8: the C runtime would turn what the C locale lacks into nothing.
void say(std::FILE* to, const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), to);
  std::fflush(to);
}

struct Run {
  std::wstring folder;
  std::vector<std::wstring> args;
};

// Runs program with run's arguments in folder, its output into log; false when it could not be
// started or had to be stopped.
bool run_one(const std::wstring& program, const Run& run, const std::wstring& folder, const std::wstring& log) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE out = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                          nullptr);
  if (out == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) {
    say(stderr, L"cannot open " + log + L": error " + std::to_wstring(GetLastError()) + L"\n");
    return false;
  }
  std::wstring command_line = quoted(program);
  for (const auto& arg : run.args) command_line += L" " + quoted(arg);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = out;
  PROCESS_INFORMATION process{};
  const ULONGLONG start = GetTickCount64();
  const bool started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.c_str(), &startup, &process);
  CloseHandle(in);
  if (!started) {
    say(stderr, L"cannot start " + program + L" in " + folder + L": error " + std::to_wstring(GetLastError()) + L"\n");
    CloseHandle(out);
    return false;
  }
  bool finished = WaitForSingleObject(process.hProcess, run_time_limit_ms) == WAIT_OBJECT_0;
  if (!finished) {
    TerminateProcess(process.hProcess, 124);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  const ULONGLONG ms = GetTickCount64() - start;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // The child wrote through its own copy of the handle: ours ends where it left off.
  SetFilePointer(out, 0, nullptr, FILE_END);
  const std::string exit_line = "exit " + std::to_string(status) + "\n";
  DWORD put = 0;
  WriteFile(out, exit_line.data(), static_cast<DWORD>(exit_line.size()), &put, nullptr);
  CloseHandle(out);
  say(stdout, log + L": exit " + std::to_wstring(status) + L", " + std::to_wstring(ms) + L" ms" +
                  (finished ? L"" : L" (stopped: no end within the time limit)") + L"\n");
  return finished;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5 || std::wstring(argv[3]) != L"--in") {
    say(stderr, L"usage: run_in_folders ROOT PROGRAM --in FOLDER [ARGUMENTS...]...\n");
    return 2;
  }
  // A run under another code page than it was started for would compare nothing new.
  const std::wstring code_page = std::to_wstring(GetACP());
  if (const char* wanted = std::getenv("TUNARO_EXPECT_ACP"); wanted && std::to_wstring(std::atoi(wanted)) != code_page) {
    say(stderr, L"started for another code page than " + code_page + L"\n");
    return 1;
  }
  // A console of ours would take the program's output away from its log: it writes to the
  // console it was started from, when there is one.
  FreeConsole();

  std::vector<Run> runs;
  for (int i = 3; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--in" && i + 1 < argc) {
      runs.push_back({argv[++i], {}});
    } else {
      runs.back().args.push_back(argv[i]);
    }
  }
  const std::wstring root = std::wstring(argv[1]) + L"\\cp" + code_page;
  bool all_ran = true;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::wstring log = root + L"\\run-" + std::to_wstring(k + 1) + L".log";
    all_ran = run_one(argv[2], runs[k], root + L"\\" + runs[k].folder, log) && all_ran;
  }
  return all_ran ? 0 : 1;
}
