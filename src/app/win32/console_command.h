#pragma once
// The command line's modes on Windows, shared by the window program (tunaro.exe) and its
// console companion (tunaro.com): the same modes as on Linux, written through ConsoleOutput.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/win32/console_output.h"

namespace tunaro_win32 {

// The arguments the process was started with, without the program's name, as UTF-8.
std::vector<std::string> program_arguments();

// app::run_without_window with out and err on these handles; --help also says how Windows
// writes the text. nullopt: the window.
std::optional<int> run_without_window(const app::CommandLine& command, OutputHandles handles);

// Windows' quoting of one argument for a command line, so that CommandLineToArgvW (and the C
// runtime) give it back unchanged.
std::wstring quoted_argument(std::wstring_view argument);

}  // namespace tunaro_win32
