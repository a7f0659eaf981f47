// tunaro.com, the console companion of tunaro.exe. cmd and PowerShell try .COM before .EXE,
// so typing `tunaro` starts this console program, which a prompt waits for: the messages come
// before the next prompt and the exit status reaches it. Explorer and the Start menu start
// tunaro.exe, which has no console. The window is tunaro.exe's: this hands it over and returns.
#include <windows.h>

#include <ostream>
#include <string>

#include "app/win32/console_command.h"
#include "app/win32/wide_text.h"

namespace {

// tunaro.exe beside this program.
std::wstring window_program() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  return self.substr(0, self.find_last_of(L"\\/") + 1) + L"tunaro.exe";
}

// Starts the window with the same arguments and does not wait, as a prompt does not wait for a
// window it starts.
int start_window(HANDLE err) {
  const std::wstring program = window_program();
  std::wstring line = tunaro_win32::quoted_argument(program);
  for (const std::string& arg : tunaro_win32::program_arguments())
    line += L" " + tunaro_win32::quoted_argument(tunaro_win32::widen_utf8(arg));
  STARTUPINFOW start{};
  start.cb = sizeof start;
  // Nothing of ours for the window, neither standard handles nor the console: a pipe or a
  // console our starter waits on must end when we do, not when the window closes.
  start.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  // The window may come to the front although this program's console has the keyboard.
  AllowSetForegroundWindow(ASFW_ANY);
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &start,
                      &process)) {
    const DWORD error = GetLastError();
    tunaro_win32::ConsoleOutput buffer(err);
    std::ostream out(&buffer);
    out << "tunaro: cannot start the window program " << tunaro_win32::narrow_utf8(program) << " (error " << error
        << ")\n";
    return 127;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

}  // namespace

int wmain() {
  const app::CommandLine command = app::parse_command_line(tunaro_win32::program_arguments());
  const tunaro_win32::OutputHandles handles{GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
  if (const auto status = tunaro_win32::run_without_window(command, handles)) return *status;
  return start_window(handles.err);
}
