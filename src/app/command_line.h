#pragma once
// The command line: what to do, read from the arguments before anything is drawn.
//   tunaro [TUNEFILE] [FIRST.mp3]              the window, those files taken as if dropped on it
//   tunaro --write [--rename 0-3] [--genre N] [--year YEAR] [--artist TEXT] [--album TEXT] [--yes]
//                  TUNEFILE FIRST.mp3
//   tunaro --write --from-tags [...] FIRST.mp3  the titles from the series' own tags
// TUNEFILE is a .asx, a CUE sheet (.cue) or a track list (.txt).
//   tunaro --help | --version

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_texts.h"
#include "platform/user_language.h"

namespace app {

// Exit statuses of the batch mode, and of any usage error.
inline constexpr int exit_written = 0;  // every file written, and renamed where asked
inline constexpr int exit_stopped = 1;  // a check, a question answered No, a field that is no number,
                                        // or the user's stop between two files
inline constexpr int exit_failed = 2;   // a file's tag or rename failed
inline constexpr int exit_usage = 64;   // as sysexits.h names it

// What was wrong with the arguments: the text, and the option it names where it names one.
struct UsageError {
  CommandText what;
  std::string option;
};

struct CommandLine {
  enum class Mode { window, write, help, version, usage_error };
  Mode mode = Mode::window;
  std::vector<std::string> files;  // absolute, as a file dialog gives them
  int rename = 0;
  std::optional<int> genre;
  std::optional<std::string> year;  // Shift-JIS, as the field holds it
  std::optional<std::string> artist, album;  // Shift-JIS; over what the tune file says
  bool yes = false;
  bool from_tags = false;  // the titles from the series' tags: files holds only the first MP3
  std::optional<UsageError> error;  // for usage_error
};

CommandLine parse_command_line(const std::vector<std::string>& args);  // args without the program name

// The help, and a usage error's two lines, in that language.
void print_help(std::ostream& out, platform::Language language);
void print_usage_error(std::ostream& err, const UsageError& error, platform::Language language);
void print_version(std::ostream& out);

// Everything but the window, the same on every system: help, version, a usage error and the
// batch mode, written to out and err. Returns the exit status, or nullopt for the window.
// err_is_terminal: whether a person watches err (the progress line); unset, whether err is the
// program's standard error and that is a terminal.
std::optional<int> run_without_window(const CommandLine& command, std::ostream& out, std::ostream& err,
                                      std::optional<bool> err_is_terminal = std::nullopt,
                                      platform::Language language = platform::user_language());

// The batch mode: the same handlers as the window's buttons, in their order, with a BatchShell
// whose dialogs return the two files. Returns one of the exit statuses above.
int run_write(const CommandLine& command, std::ostream& err, bool err_is_terminal = false);

}  // namespace app
