/*
 * Checks how argument lists become a CommandLine, what is printed when no window opens, and how
 * BatchShell turns message boxes and file dialogs into lines and ready answers. The two parser
 * tests are tables: each row goes through parse_command_line, and the result is compared field by
 * field or handed on to print_usage_error or run_without_window. The shell tests give BatchShell a
 * string stream and compare its whole text, so an extra or a missing line fails too. The paths are
 * only names here, none of them created first, and the tests share no changing state, so they can
 * run in any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "platform/path_rules.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/batch_shell.h"

namespace {

using app::CommandLine;
using Mode = CommandLine::Mode;

using platform::Language;

// The expected form of a relative argument: the parser must resolve it against the current
// directory. In /home/u, "a.asx" becomes "/home/u/a.asx". The join works on the text alone, so the
// file need not exist.
std::string absolute(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

// Hiragana or katakana (U+3040 to U+30FF, UTF-8 E3 81 80 to E3 83 BF): English text has none.
bool has_kana(const std::string& text) {
  // Writing i + 1 < size() keeps an empty string out of the loop, where size() - 1 would wrap to a
  // huge number. Both sides of each comparison are plain char, so the range test holds whether
  // char is signed or not.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\xE3' && text[i + 1] >= '\x81' && text[i + 1] <= '\x83') return true;
  return false;
}

TEST(CommandLine, ModesOptionsAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    // The defaults from here on are what the parser must leave when an option is absent, so a
    // short row checks that as well.
    std::vector<std::string> files = {};
    int rename = 0;
    std::optional<int> genre = std::nullopt;
    std::optional<std::string> year = std::nullopt;
    bool yes = false;
    bool from_tags = false;
  };
  // Values follow the field order of Case. The rows cover both spellings, "--genre 12" and
  // "--genre=12", and the limits on each side: genre 255 passes and 256 fails. After "--" an
  // argument is a file even when it starts with dashes, as "--a.asx" does.
  const std::vector<Case> cases = {
      {{}, Mode::window},
      {{"a.asx"}, Mode::window, {absolute("a.asx")}},
      {{"/m/a.asx", "/m/Track01.mp3"}, Mode::window, {"/m/a.asx", "/m/Track01.mp3"}},
      {{"a", "b", "c"}, Mode::usage_error},
      {{"--help"}, Mode::help},
      {{"-h"}, Mode::help},
      {{"a.asx", "--help", "--write"}, Mode::help},
      {{"--version"}, Mode::version},
      {{"--bogus"}, Mode::usage_error},
      {{"-x"}, Mode::usage_error},
      {{"--write", "/m/a.asx", "/m/Track01.mp3"}, Mode::write, {"/m/a.asx", "/m/Track01.mp3"}},
      {{"/m/a.asx", "--write", "--rename", "3", "--genre=12", "--year", "2001", "--yes", "/m/Track01.mp3"},
       Mode::write,
       {"/m/a.asx", "/m/Track01.mp3"},
       3,
       12,
       "2001",
       true},
      {{"--write", "--genre", "255", "--rename=0", "--", "--a.asx", "/m/Track01.mp3"},
       Mode::write,
       {absolute("--a.asx"), "/m/Track01.mp3"},
       0,
       255},
      {{"--write", "/m/a.asx"}, Mode::usage_error},
      {{"--write", "a", "b", "c"}, Mode::usage_error},
      {{"--write", "--rename", "4", "a", "b"}, Mode::usage_error},
      {{"--write", "--rename", "-1", "a", "b"}, Mode::usage_error},
      {{"--write", "--rename", "1x", "a", "b"}, Mode::usage_error},
      {{"--write", "--genre", "256", "a", "b"}, Mode::usage_error},
      {{"--write", "--genre=", "a", "b"}, Mode::usage_error},
      {{"--write", "a", "b", "--genre"}, Mode::usage_error},
      {{"--write=1", "a", "b"}, Mode::usage_error},
      {{"--write", "--yes=no", "a", "b"}, Mode::usage_error},
      // What cannot be honoured is refused, never silently left out of the tag.
      {{"--write", "--year", "0", "a", "b"}, Mode::write, {absolute("a"), absolute("b")}, 0, std::nullopt, "0"},
      {{"--write", "--year", "99999", "a", "b"}, Mode::usage_error},
      {{"--write", "--year", "-5", "a", "b"}, Mode::usage_error},
      {{"--write", "--year", "", "a", "b"}, Mode::usage_error},
      {{"--write", "--year", "２００１", "a", "b"}, Mode::usage_error},
      {{"--write", "--genre", "+5", "a", "b"}, Mode::usage_error},
      // A second value would silently win over the first.
      {{"--write", "--year", "2001", "--year=2002", "a", "b"}, Mode::usage_error},
      {{"--write", "--rename", "1", "--rename", "1", "a", "b"}, Mode::usage_error},
      {{"--write", "--yes", "--yes", "a", "b"}, Mode::usage_error},
      {{"--write", "--write", "a", "b"}, Mode::usage_error},
      // The titles from the series' tags: the first MP3 is the only file.
      {{"--write", "--from-tags", "/m/Track01.mp3"}, Mode::write, {"/m/Track01.mp3"}, 0, std::nullopt, std::nullopt,
       false, true},
      {{"--write", "--from-tags", "/m/a.cue", "/m/Track01.mp3"}, Mode::usage_error},
      {{"--write", "--from-tags"}, Mode::usage_error},
      {{"--write", "--from-tags=1", "/m/Track01.mp3"}, Mode::usage_error},
      {{"--write", "--from-tags", "--from-tags", "/m/Track01.mp3"}, Mode::usage_error},
      {{"--from-tags", "/m/Track01.mp3"}, Mode::usage_error},
      {{"--write", "--album", "Ａlbum", "--artist=", "a", "b"}, Mode::write, {absolute("a"), absolute("b")}},
      {{"--write", "--album", "😀", "a", "b"}, Mode::usage_error},
      {{"--write", "--artist", "line\nbreak", "a", "b"}, Mode::usage_error},
      {{"--write", "--album", "x", "--album", "y", "a", "b"}, Mode::usage_error},
      {{"--write", "a", "b", "--artist"}, Mode::usage_error},
      // The batch options mean nothing to the window.
      {{"--yes", "a"}, Mode::usage_error},
      {{"--rename", "1"}, Mode::usage_error},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& arg : c.args) shown += " " + arg;
    SCOPED_TRACE(shown);
    const CommandLine command = app::parse_command_line(c.args);
    EXPECT_EQ(command.mode, c.mode);
    // Checked in both directions: a usage error must carry its details, and no other mode may have
    // any.
    EXPECT_EQ(command.error.has_value(), c.mode == Mode::usage_error);
    // Tests the error itself and not the mode, because a failed EXPECT above does not stop the row
    // and an empty optional must not be dereferenced.
    if (command.error) {
      // Every usage error speaks both languages, naming its option in each.
      std::ostringstream english_out, japanese_out;
      app::print_usage_error(english_out, *command.error, Language::english);
      app::print_usage_error(japanese_out, *command.error, Language::japanese);
      const std::string english = english_out.str(), japanese = japanese_out.str();
      // The lambda takes unsigned char on purpose: as a signed char, a byte of 0x80 or more would
      // be negative and pass as ASCII.
      EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](unsigned char b) { return b < 0x80; })) << english;
      EXPECT_TRUE(has_kana(japanese)) << japanese;
      // An empty option name would be found at position 0, so this check only has force when the
      // error names one.
      for (const std::string& text : {english, japanese})
        EXPECT_NE(text.find(command.error->option), std::string::npos) << text;
    }
    // For these modes only the mode and the error count; whatever else the parser filled in is
    // left unchecked.
    if (c.mode == Mode::usage_error || c.mode == Mode::help || c.mode == Mode::version) continue;
    // "/m/a.asx" is absolute on Linux only: Windows puts the current drive before it.
    if (platform::native_rule == platform::PathRule::posix) {
      EXPECT_EQ(command.files, c.files);
    }
    EXPECT_EQ(command.rename, c.rename);
    EXPECT_EQ(command.genre, c.genre);
    EXPECT_EQ(command.year, c.year);
    EXPECT_EQ(command.yes, c.yes);
    EXPECT_EQ(command.from_tags, c.from_tags);
    // Only one row gets this far with --album in second place, since the others with it are usage
    // errors and have been skipped. The size test comes first to keep args[1] in range.
    if (c.args.size() > 2 && c.args[1] == "--album") {
      // The full-width Ａ is expected as its two Shift_JIS bytes, 82 60, so the parser converts the
      // text from UTF-8. The emoji, which has no Shift_JIS form, is refused in another row.
      EXPECT_EQ(command.album, "\x82\x60lbum");
      // "--artist=" is accepted as an empty text, unlike "--genre=" and an empty --year.
      EXPECT_EQ(command.artist, "");
    }
  }
}

// --help and the usage errors in the user's language; the exit statuses stay.
TEST(CommandLine, HelpAndUsageErrorsInEitherLanguage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string english_out, japanese_out;  // the first line, for --help
    std::string english_err, japanese_err;
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "Usage: tunaro [TUNEFILE] [FIRST.mp3]", "使い方: tunaro [TUNEFILE] [FIRST.mp3]", "", ""},
      {{"--write", "--year", "20x6", "a", "b"},
       app::exit_usage,
       "",
       "",
       "tunaro: --year needs a year of 1 to 4 digits\nTry 'tunaro --help'.\n",
       "tunaro: --year には 1〜4 桁のリリース年を指定してください\n使い方は 'tunaro --help' で表示します。\n"},
      {{"--frobnicate"},
       app::exit_usage,
       "",
       "",
       "tunaro: unknown option --frobnicate\nTry 'tunaro --help'.\n",
       "tunaro: --frobnicate というオプションはありません\n使い方は 'tunaro --help' で表示します。\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    for (const Language language : {Language::english, Language::japanese}) {
      const bool ja = language == Language::japanese;
      std::ostringstream out, err;
      // The status is the same for both languages. The streams are new for each one, so text sent
      // to the wrong stream shows up in the checks below.
      EXPECT_EQ(app::run_without_window(app::parse_command_line(c.args), out, err, false, language), c.status);
      // Without a newline find gives npos and substr keeps the whole string, so the empty output
      // of a usage error compares equal to "".
      EXPECT_EQ(out.str().substr(0, out.str().find('\n')), ja ? c.japanese_out : c.english_out);
      EXPECT_EQ(err.str(), ja ? c.japanese_err : c.english_err);
    }
  }

  // The help fits a terminal of 80 columns in either language: a character that takes more
  // than one byte in UTF-8 is counted as two columns (all of the help's are full-width).
  for (const Language language : {Language::english, Language::japanese}) {
    // The two texts are joined with nothing between them: if the first did not end in a newline,
    // its last line would be measured together with the next one.
    std::istringstream help(app::command_text(app::CommandText::help, language) +
                            app::command_text(app::CommandText::help_on_windows, language));
    for (std::string line; std::getline(help, line);) {
      // Lead bytes (0xC0 and up) count two columns, and continuation bytes (0x80 to 0xBF) match
      // neither count. "使い方: " is three lead bytes and two ASCII bytes, so 3 * 2 + 2 = 8 columns.
      const auto columns = std::count_if(line.begin(), line.end(), [](unsigned char b) { return b < 0x80; }) +
                           2 * std::count_if(line.begin(), line.end(), [](unsigned char b) { return b >= 0xC0; });
      EXPECT_LE(columns, 80) << line;
    }
  }
}

// One line a box, its answer at the end; questions get No unless told Yes.
TEST(BatchShell, EveryBoxIsOneLineWithItsAnswer) {
  for (const bool yes : {false, true}) {
    std::ostringstream err;
    app::BatchShell shell(err, yes);
    EXPECT_EQ(shell.message_box("ﾌｧｲﾙ名の変更に失敗しました\n/a/Track01.mp3→\n/a/(x)y.mp3", "Tunaro",
                                toolkit::Icon::error, toolkit::Buttons::ok),
              toolkit::Answer::ok);
    // The one box here whose answer depends on the yes flag; the others offer only OK.
    EXPECT_EQ(shell.message_box("続けますか？", "Tunaro", toolkit::Icon::question, toolkit::Buttons::yes_no),
              yes ? toolkit::Answer::yes : toolkit::Answer::no);
    EXPECT_EQ(shell.message_box_with_detail("[/a/Track02.mp3]の書き込みに失敗しました", "Tunaro", toolkit::Icon::error,
                                            toolkit::Buttons::ok, "ﾌｫﾙﾀﾞ /a/ に書き込めません\n以降は"),
              toolkit::Answer::ok);
    // A status text prints a waiting line, while clearing it with an empty text prints nothing.
    shell.set_status("待っています");
    shell.set_status("");
    EXPECT_EQ(shell.message_box("処理完了", "Tunaro", toolkit::Icon::information, toolkit::Buttons::ok),
              toolkit::Answer::ok);
    // Newlines inside a box become spaces, and a detail text goes in parentheses before the
    // answer.
    EXPECT_EQ(err.str(), std::string("tunaro: error: ﾌｧｲﾙ名の変更に失敗しました /a/Track01.mp3→ /a/(x)y.mp3 [OK]\n") +
                             "tunaro: question: 続けますか？ [" + (yes ? "Yes" : "No") + "]\n" +
                             "tunaro: error: [/a/Track02.mp3]の書き込みに失敗しました (ﾌｫﾙﾀﾞ /a/ に書き込めません 以降は) [OK]\n" +
                             "tunaro: waiting: 待っています\n" +
                             "tunaro: notice: 処理完了 [OK]\n");
  }
}

// A title or a file name may hold a terminal's commands (ESC ...) or controls that reorder
// the line right to left: the terminal is shown them, never given them.
TEST(BatchShell, ControlCharactersAreShownNotRun) {
  std::ostringstream err;
  app::BatchShell shell(err, false);
  // The literal is split before "evil" because e is a hex digit and would be read as part of the
  // escape \xAE.
  shell.message_box("[/a/\x1B[2J\x07x.mp3]の書き込みに失敗しました\tmp3\xE2\x80\xAE" "evil\xE2\x81\xA6.mp3\xE2\x80\x8F",
                    "Tunaro", toolkit::Icon::error, toolkit::Buttons::ok);
  // Single control bytes appear as \x and two digits, so a tab is \x09. The direction controls
  // appear by code point: E2 80 AE becomes <U+202E>. The Japanese text passes unchanged.
  EXPECT_EQ(err.str(),
            "tunaro: error: [/a/\\x1B[2J\\x07x.mp3]の書き込みに失敗しました\\x09mp3<U+202E>evil<U+2066>.mp3<U+200F> [OK]\n");
}

TEST(BatchShell, DialogsReturnTheGivenFilesInTurnThenCancel) {
  std::ostringstream err;
  app::BatchShell shell(err, false);
  shell.choose_next("/m/a.asx");
  shell.choose_next("/m/Track01.mp3");
  toolkit::OpenDialog dialog;
  ASSERT_TRUE(shell.run_open_dialog(dialog));
  EXPECT_EQ(dialog.file_name, "/m/a.asx");
  ASSERT_TRUE(shell.run_open_dialog(dialog));
  EXPECT_EQ(dialog.file_name, "/m/Track01.mp3");
  // Both queued names are used up, so a third dialog reports a cancel.
  EXPECT_FALSE(shell.run_open_dialog(dialog));
  EXPECT_EQ(err.str(), "");
}

}  // namespace
