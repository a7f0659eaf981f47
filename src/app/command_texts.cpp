/*
 * Keeps the command's help and usage messages as one constant table with an English and a Japanese
 * string in each row, and hands them out by enumeration value. A CommandText is cast to an index,
 * the language picks one of the row's two strings, and the first "%1" in it gives way to the
 * option's name. Because the index is used without a search, row order has to match the
 * enumeration, which is checked while compiling. The table never changes at run time, so calls
 * need no set-up and no order among themselves.
 */
#include "app/command_texts.h"

#include <array>
#include <cstddef>

namespace app {
namespace {

// One row of the table. It holds pointers to string literals, which last as long as the program,
// so the whole table can be a compile-time constant and owns nothing.
struct Texts {
  // The lookup doesn't read this field; it is there so that in_order can compare the row's place
  // with the enumeration value.
  CommandText text;
  // Also the text for any language value other than Japanese. The help texts carry their own line
  // ends, while the one-line messages have none.
  const char* english;
  // Only the chosen string is searched for "%1", so a message that names an option needs the mark
  // in both languages. It may stand at a different place in each: "unknown option %1" has it last,
  // the Japanese row has it first.
  const char* japanese;
};

// Help lines are at most 80 columns; a Japanese character takes two.
constexpr std::array texts = {
    Texts{CommandText::help,
          "Usage: tunaro [TUNEFILE] [FIRST.mp3]\n"
          "       tunaro --write [OPTIONS] TUNEFILE FIRST.mp3\n"
          "       tunaro --write --from-tags [OPTIONS] FIRST.mp3\n"
          "\n"
          "Writes the tune titles of a tune-information file into the tags of a numbered\n"
          "MP3 series (Track01.mp3, Track02.mp3, ...) and can rename the files after their\n"
          "tunes. TUNEFILE is a media player's tune-information file (.asx), a CUE sheet\n"
          "(.cue) or a track list (.txt: one title a line, track numbers such as \"1.\" or\n"
          "\"01\" removed); a .cue or .txt in Shift-JIS, UTF-8 or UTF-16 (with a byte-order\n"
          "mark).\n"
          "\n"
          "Without --write the window opens, with the files given already chosen.\n"
          "\n"
          "  --write       no window: read TUNEFILE, take FIRST.mp3 as the series' first\n"
          "                file and write, as the window's buttons do; every message goes\n"
          "                to standard error as one line with the answer given\n"
          "  --from-tags   instead of TUNEFILE: the album fields and titles from the tags\n"
          "                the series' files already have (ID3v2, else ID3v1), as the\n"
          "                window's Ctrl+T\n"
          "  --rename M    rename the files: 0 no (the default), 1 (artist)title.mp3,\n"
          "                2 (album)title.mp3, 3 (album-01)title.mp3\n"
          "  --genre N     genre number 0 to 255 (default 146)\n"
          "  --year YEAR   release year, 1 to 4 digits\n"
          "  --artist TEXT, --album TEXT\n"
          "                the artist or album name (a track list names neither)\n"
          "  --yes         answer Yes to every question (otherwise No, which stops the\n"
          "                command)\n"
          "  -h, --help    show this help and exit\n"
          "  --version     show the version and exit\n"
          "\n"
          "A file that another Tunaro is writing is waited for, up to 30 seconds; the wait\n"
          "is shown on standard error. An option given twice is a usage error.\n"
          "\n"
          "On a terminal, --write shows the file it is at on standard error\n"
          "([12/98] Track12.mp3); Ctrl+C (SIGINT, or SIGTERM) stops it before the next\n"
          "file: the file being written is finished first, another Ctrl+C meanwhile is\n"
          "ignored, and the count of files written is shown.\n"
          "\n"
          "Exit status of --write: 0 every file written (and renamed, where asked);\n"
          "1 stopped at a check, a question, or a file of the series that cannot be\n"
          "written, before anything was written, or stopped by Ctrl+C with no file failed;\n"
          "2 a file failed (its reason is on the error line); 64 a usage error.\n",
          "使い方: tunaro [TUNEFILE] [FIRST.mp3]\n"
          "        tunaro --write [OPTIONS] TUNEFILE FIRST.mp3\n"
          "        tunaro --write --from-tags [OPTIONS] FIRST.mp3\n"
          "\n"
          "曲情報ファイルの曲名を連番の MP3 ファイル (Track01.mp3、Track02.mp3、...) の\n"
          "タグに書き込み、曲名にしたがってファイル名を変えることもできます。\n"
          "TUNEFILE はメディアプレーヤーの曲情報ファイル (.asx)、CUE シート (.cue)、\n"
          "曲名リスト (.txt: 一行に一曲。\"1.\" や \"01\" のようなトラック番号は取り除きます)\n"
          "のどれかです。.cue と .txt は Shift-JIS、UTF-8、UTF-16 (BOM 付き) のどれでも\n"
          "かまいません。\n"
          "\n"
          "--write を付けないとウィンドウが開き、指定したファイルが選ばれた状態に\n"
          "なります。\n"
          "\n"
          "  --write       ウィンドウを開かずに TUNEFILE を読み、FIRST.mp3 を連番の最初の\n"
          "                ファイルとして、ウィンドウのボタンと同じように書き込みます。\n"
          "                メッセージは一つ一行で、与えた答えとともに標準エラー出力に\n"
          "                出ます\n"
          "  --from-tags   TUNEFILE の代わりに、連番のファイルにすでにあるタグ (ID3v2、\n"
          "                なければ ID3v1) からアルバムの項目と曲名を取ります\n"
          "                (ウィンドウの Ctrl+T と同じ)\n"
          "  --rename M    ファイル名の変換: 0 しない (既定)、1 (アーティスト名)曲名.mp3、\n"
          "                2 (アルバム名)曲名.mp3、3 (アルバム名-01)曲名.mp3\n"
          "  --genre N     ジャンル番号 0〜255 (既定は 146)\n"
          "  --year YEAR   リリース年、1〜4 桁\n"
          "  --artist TEXT, --album TEXT\n"
          "                アーティスト名かアルバム名 (曲名リストにはどちらもありません)\n"
          "  --yes         すべての問いに「はい」と答えます (付けないと「いいえ」と答え、\n"
          "                そこで止まります)\n"
          "  -h, --help    この使い方を表示して終わります\n"
          "  --version     版を表示して終わります\n"
          "\n"
          "別の Tunaro が書き込んでいるファイルは、30 秒まで待ちます。待っていることは\n"
          "標準エラー出力に示します。同じオプションを二度指定すると使い方の誤りです。\n"
          "\n"
          "端末では、--write はいま書いているファイルを標準エラー出力に示します\n"
          "([12/98] Track12.mp3)。Ctrl+C (SIGINT か SIGTERM) で次のファイルの前で\n"
          "止まります。書いているファイルは書き終え、その間の Ctrl+C は無視し、\n"
          "書き込んだファイルの数を示します。\n"
          "\n"
          "--write の終了ステータス:\n"
          "  0   すべてのファイルを書き込んだ (指定があれば名前も変えた)\n"
          "  1   確認か問い、または書き込めない連番のファイルで、何も書き込む前に止まった。\n"
          "      または Ctrl+C で止まり、失敗したファイルはない\n"
          "  2   書き込めないファイルがあった (理由はエラーの行にあります)\n"
          "  64  使い方の誤り\n"},
    Texts{CommandText::help_on_windows,
          "\n"
          "On Windows, type tunaro at a cmd or PowerShell prompt: that starts tunaro.com,\n"
          "which the prompt waits for, so that the messages come before the next prompt\n"
          "and the exit status reaches %ERRORLEVEL% or $LASTEXITCODE. tunaro.com hands the\n"
          "window to tunaro.exe. Text on a console is written as Unicode, which any code\n"
          "page shows; redirected to a file or a pipe it is UTF-8 with CR LF line ends.\n",
          "\n"
          "Windows では、cmd か PowerShell のプロンプトで tunaro と入力してください。\n"
          "起動する tunaro.com をプロンプトは待つので、メッセージは次のプロンプトの前に\n"
          "出て、終了ステータスは %ERRORLEVEL% か $LASTEXITCODE に入ります。\n"
          "ウィンドウは tunaro.com が tunaro.exe に渡します。コンソールには Unicode で\n"
          "書くので、どのコードページでも表示できます。ファイルやパイプへリダイレクト\n"
          "すると CR LF 改行の UTF-8 になります。\n"},
    Texts{CommandText::try_help, "Try 'tunaro --help'.", "使い方は 'tunaro --help' で表示します。"},
    Texts{CommandText::takes_no_value, "%1 takes no value", "%1 には値を付けられません"},
    Texts{CommandText::given_twice, "%1 given twice", "%1 が二度指定されています"},
    Texts{CommandText::rename_mode, "--rename needs a mode from 0 to 3", "--rename には 0〜3 の変換を指定してください"},
    Texts{CommandText::genre_number, "--genre needs a genre number from 0 to 255",
          "--genre には 0〜255 のジャンル番号を指定してください"},
    Texts{CommandText::year_digits, "--year needs a year of 1 to 4 digits",
          "--year には 1〜4 桁のリリース年を指定してください"},
    Texts{CommandText::shift_jis_text, "%1 needs a text that Shift-JIS can hold",
          "%1 には Shift-JIS で表せる文字列を指定してください"},
    Texts{CommandText::unknown_option, "unknown option %1", "%1 というオプションはありません"},
    Texts{CommandText::from_tags_files, "--from-tags takes only the first MP3 file",
          "--from-tags には最初の MP3 ファイルだけを指定してください"},
    Texts{CommandText::write_files, "--write needs a tune file (or --from-tags) and the first MP3 file",
          "--write には曲情報ファイル (か --from-tags) と最初の MP3 ファイルを指定してください"},
    Texts{CommandText::options_without_write,
          "--rename, --genre, --year, --artist, --album, --yes and --from-tags go with --write",
          "--rename、--genre、--year、--artist、--album、--yes、--from-tags は --write と共に指定してください"},
    Texts{CommandText::window_files, "at most a tune file and the first MP3 file",
          "指定できるのは曲情報ファイルと最初の MP3 ファイルまでです"},
};

// Every text has its row, in the order of the enumeration, so that a text is found by its value.
constexpr bool in_order() {
  // Compares each row's own value with its position. If the row for given_twice (value 4) were
  // left out, rename_mode (value 5) would stand at position 4 and the result would be false.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (static_cast<std::size_t>(texts[i].text) != i) return false;
  // The loop alone would accept a table that lacks its last rows, so the length is compared too:
  // window_files has the value 13, which asks for 14 rows. This relies on window_files being the
  // last enumerator; a value added after it has to take its place here, or the missing row would
  // go unnoticed.
  return static_cast<std::size_t>(CommandText::window_files) + 1 == texts.size();
}
// Turns a misplaced or missing row into a compile error. Without it the program would build and
// show the wrong message, or index past the end of the table.
static_assert(in_order());

}  // namespace

// Builds the message in a string of its own, so the result stays valid after the caller's option
// text is gone. For example, unknown_option in English with "--foo" takes row 9 and gives "unknown
// option --foo".
std::string command_text(CommandText text, platform::Language language, std::string_view option) {
  // The index isn't checked at run time: text has to be one of the named enumerators, each of
  // which has a row thanks to the assertion above.
  const Texts& row = texts[static_cast<std::size_t>(text)];
  // Copies the literal, since the replacement below must not touch the shared table.
  std::string shown = language == platform::Language::japanese ? row.japanese : row.english;
  // Replaces one mark only, and the inserted option isn't searched again, so an option that itself
  // contains "%1" appears as given. A text without the mark ignores option. With an empty option
  // the mark is simply removed, which leaves "%1 given twice" as " given twice"; callers of such a
  // text should therefore pass the name.
  if (const auto at = shown.find("%1"); at != std::string::npos) shown.replace(at, 2, option);
  return shown;
}

}  // namespace app
