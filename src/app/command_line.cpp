/*
 * Turns the arguments into a CommandLine and carries out the modes that need no window.
 * parse_command_line returns at the first wrong argument with a usage error and checks the number
 * of files only after the loop, when it knows whether --write was among them. run_without_window
 * then prints or hands over to run_write, which drives the same form as the window through a
 * BatchShell: create it, load the files, lay the given values over them, press the write button,
 * and turn the outcome into an exit code.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "app/batch_shell.h"
#include "app/version.h"
#include "app/main_form.h"
#include "sjis/encoding.h"
#include "sjis/utf16.h"
#include "toolkit/shown_text.h"
#include "toolkit/default_error.h"
#include "tags/record_conventions.h"
#include "writer/rename_mode.h"

namespace app {
namespace {

// The whole text must be one decimal number from low to high, both included. from_chars stops at
// the first byte that does not fit and takes no leading blank or plus sign, so "12x", " 5" and
// "+5" are refused, as is a number too large for an int; "007" gives 7.
std::optional<int> number_in(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Progress is drawn on the program's own error stream when a person watches it, never into a
// log or another stream.
bool is_terminal(const std::ostream& err) {
  // Compares the stream's address: only std::cerr itself is known to write to the descriptor asked
  // about below.
  if (&err != &std::cerr) return false;
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) == 1;
#endif
}

// One to four ASCII digits: "24" passes, "" and "20245" do not.
bool is_year(const std::string& text) {
  return !text.empty() && text.size() <= 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

CommandLine only(CommandLine::Mode mode) {
  CommandLine command;
  command.mode = mode;
  return command;
}

CommandLine usage_error(CommandText what, std::string option = {}) {
  CommandLine wrong = only(CommandLine::Mode::usage_error);
  wrong.error = UsageError{what, std::move(option)};
  return wrong;
}

// The path a file dialog would give: absolute, nothing resolved.
std::string as_chosen(const std::string& path) {
  // Through char8_t: a std::string would be read in the system code page on Windows.
  std::error_code ec;
  // A relative path is completed from the current folder; the file need not exist. With ec a
  // failure does not throw, and the path then goes on as it was typed.
  const auto absolute = std::filesystem::absolute(std::filesystem::path(std::u8string(path.begin(), path.end())), ec);
  if (ec) return path;
  const std::u8string utf8 = absolute.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

// Options and files may stand in any order. Nothing is opened here, so a wrong command line is
// refused before any file is touched.
CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine command;
  bool write = false, options_for_write = false, operands_only = false;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // A lone "-" is a file name like any other, and after "--" so is a name that starts with a
    // dash.
    if (operands_only || arg == "-" || !arg.starts_with("-")) {
      command.files.push_back(as_chosen(arg));
      continue;
    }
    if (arg == "--") {
      operands_only = true;
      continue;
    }
    std::optional<std::string> value;
    // Split at the first equals sign, so a value may hold more of them: "--album=A=B" gives
    // --album and "A=B". From here on arg is the bare option name, which the comparisons below
    // rely on.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    // The value after the equals sign comes first, even an empty one; otherwise the next argument
    // is consumed whatever it looks like, so "--artist --yes" names an artist "--yes". Call it
    // once for each option, since it moves i on.
    const auto take_value = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Takes effect at once and drops what was read so far, but a mistake further left has already
    // returned its error.
    if (arg == "--help" || arg == "-h") return only(CommandLine::Mode::help);
    if (arg == "--version") return only(CommandLine::Mode::version);
    if (value && (arg == "--write" || arg == "--yes" || arg == "--from-tags"))
      return usage_error(CommandText::takes_no_value, arg);
    // A second value would silently win over the first: neither is taken.
    if (!seen.insert(arg).second) return usage_error(CommandText::given_twice, arg);
    if (arg == "--write") {
      write = true;
    } else if (arg == "--yes") {
      command.yes = options_for_write = true;
    } else if (arg == "--from-tags") {
      command.from_tags = options_for_write = true;
    } else if (arg == "--rename") {
      const auto text = take_value();
      // The highest mode is the enum's album_and_number, so the accepted range depends on that
      // value.
      const auto mode = text ? number_in(*text, 0, static_cast<int>(writer::RenameMode::album_and_number)) : std::nullopt;
      if (!mode) return usage_error(CommandText::rename_mode);
      command.rename = *mode;
      options_for_write = true;
    } else if (arg == "--genre") {
      const auto text = take_value();
      const auto genre = text ? number_in(*text, 0, tags::genre_count - 1) : std::nullopt;
      if (!genre) return usage_error(CommandText::genre_number);
      command.genre = genre;
      options_for_write = true;
    } else if (arg == "--year") {
      const auto text = take_value();
      // The tag holds four digits; any other text would silently leave the year out.
      if (!text || !is_year(*text)) return usage_error(CommandText::year_digits);
      command.year = *text;
      options_for_write = true;
    } else if (arg == "--artist" || arg == "--album") {
      // A track list names neither, and renaming needs one of them.
      const auto text = take_value();
      // The text must convert to Shift-JIS and its UTF-16 form must pass may_hold. What is stored
      // is the converted text, not the UTF-8 that was typed.
      const auto field = text ? sjis::from_utf8(*text) : std::nullopt;
      if (!field || !toolkit::may_hold(sjis::utf8_to_utf16_lossy(*text)))
        return usage_error(CommandText::shift_jis_text, arg);
      (arg == "--artist" ? command.artist : command.album) = *field;
      options_for_write = true;
    } else {
      return usage_error(CommandText::unknown_option, arg);
    }
  }
  if (write) {
    // With --from-tags the one file belongs to the series; without it the tune file comes first
    // and a file of the series second, the order in which run_write reads them.
    if (command.from_tags && command.files.size() != 1) return usage_error(CommandText::from_tags_files);
    if (!command.from_tags && command.files.size() != 2) return usage_error(CommandText::write_files);
    command.mode = CommandLine::Mode::write;
  } else if (options_for_write) {
    // These options are read by run_write alone, so without --write they would be ignored in
    // silence.
    return usage_error(CommandText::options_without_write);
  } else if (command.files.size() > 2) {
    return usage_error(CommandText::window_files);
  }
  return command;
}

void print_help(std::ostream& out, platform::Language language) { out << command_text(CommandText::help, language); }

void print_usage_error(std::ostream& err, const UsageError& error, platform::Language language) {
  err << "tunaro: " << command_text(error.what, language, error.option) << "\n"
      << command_text(CommandText::try_help, language) << "\n";
}

void print_version(std::ostream& out) { out << "Tunaro " << app::version << "\n"; }

// Gives the exit code of a finished command, or nothing when the caller has to open the window. A
// value in err_is_terminal takes the place of the check on err.
std::optional<int> run_without_window(const CommandLine& command, std::ostream& out, std::ostream& err,
                                      std::optional<bool> err_is_terminal, platform::Language language) {
  switch (command.mode) {
    case CommandLine::Mode::help:
      print_help(out, language);
      return 0;
    case CommandLine::Mode::version:
      print_version(out);
      return 0;
    case CommandLine::Mode::usage_error:
      // error is set whenever the mode is usage_error, because usage_error() fills both.
      print_usage_error(err, *command.error, language);
      return exit_usage;
    case CommandLine::Mode::write:
      return run_write(command, err, err_is_terminal.value_or(is_terminal(err)));
    case CommandLine::Mode::window:
      break;
  }
  return std::nullopt;
}

int run_write(const CommandLine& command, std::ostream& err, bool err_is_terminal) {
  using toolkit::run_handler;
  BatchShell shell(err, command.yes, err_is_terminal);
  TfrmMain form(shell);
  // The form is set up before any field is filled, as the window would be.
  run_handler(shell, [&] { form.FormCreate(); });
  // Without --genre the form keeps its own choice, while the rename mode is always set from the
  // command.
  if (command.genre) form.cmbGenre.set_item_index(*command.genre);
  form.cmbRename.set_item_index(command.rename);

  // What the two buttons do after their dialogs, each saying whether its file could be used;
  // or the series first and then its tags, as Ctrl+T in the window.
  bool usable = false;
  if (command.from_tags) {
    run_handler(shell, [&] { usable = form.open_series(command.files.at(0)); });
    if (!usable) return exit_stopped;
    // Still true from open_series; cleared so that only read_series_tags can set it again.
    usable = false;
    run_handler(shell, [&] { usable = form.read_series_tags(); });
    if (!usable) return exit_stopped;
  } else {
    run_handler(shell, [&] { usable = form.open_tune_file(command.files.at(0)); });
    if (!usable) return exit_stopped;
    run_handler(shell, [&] { usable = form.open_series(command.files.at(1)); });
    if (!usable) return exit_stopped;
  }
  // Given on the command line, over what the tune file or the tags said.
  if (command.year) form.edtYear.set_text(*command.year);
  if (command.artist) form.edtArtist.set_text(*command.artist);
  if (command.album) form.edtAlbum.set_text(*command.album);
  // The same handler as the button in the window; its questions get their answers from the shell,
  // by --yes.
  run_handler(shell, [&] { form.sbtnExecClick(); });
  // Whatever is neither completed nor failed, such as a question answered No, ends as stopped.
  const auto outcome = form.last_write_outcome();
  if (outcome == writer::WriteOutcome::completed) return exit_written;
  if (outcome == writer::WriteOutcome::failed) return exit_failed;
  return exit_stopped;
}

}  // namespace app
