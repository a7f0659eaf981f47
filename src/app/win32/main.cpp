// Tunaro on Windows: the window, or with arguments the same command line as on Linux
// (console_main.cpp is the console companion that prompts wait for).
#include <windows.h>

#include <exception>

#include "app/win32/console_command.h"
#include "app/win32/main_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  const app::CommandLine command = app::parse_command_line(tunaro_win32::program_arguments());
  // Kept working for scripts, `cmd /c` and pipes, which wait for a window program; an
  // interactive prompt does not, which is why tunaro.com exists. A window program has no
  // console of its own: the text goes where the starter redirected it, or to its console.
  if (command.mode != app::CommandLine::Mode::window)
    return *tunaro_win32::run_without_window(command, tunaro_win32::parent_console_handles());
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
