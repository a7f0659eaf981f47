// Tunaro on Windows: the window, or with arguments the same command line as on Linux.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"

namespace {

std::vector<std::string> arguments() {
  int count = 0;
  wchar_t** given = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(tunaro_win32::narrow_utf8(given[i]));
  LocalFree(given);
  return args;
}

// A window program has no console of its own; the command-line modes write to the one they
// were started from, if any. An output the starter redirected (a file, a pipe) stays where
// it was sent.
void use_parent_console() {
  const auto given = [](DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
  };
  const bool out_given = given(STD_OUTPUT_HANDLE), err_given = given(STD_ERROR_HANDLE);
  if ((out_given && err_given) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  if (!out_given) (void)freopen_s(&ignored, "CONOUT$", "w", stdout);
  if (!err_given) (void)freopen_s(&ignored, "CONOUT$", "w", stderr);
  SetConsoleOutputCP(CP_UTF8);
  std::ios::sync_with_stdio(true);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  const app::CommandLine command = app::parse_command_line(arguments());
  if (command.mode != app::CommandLine::Mode::window) use_parent_console();
  if (const auto status = app::run_without_window(command, std::cout, std::cerr)) return *status;
  try {
    tunaro_win32::MainWindow window;
    ShowWindow(window.window(), show);
    UpdateWindow(window.window());
    // Files named on the command line are taken as if dropped, once the window is up to own
    // any message they bring.
    if (!command.files.empty()) window.run_handler([&] { window.form().open_files(command.files); });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (window.translate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  } catch (const std::exception& error) {
    tunaro_win32::Win32Shell shell;
    toolkit::show_default_error(shell, error);
  }
  return 0;
}
