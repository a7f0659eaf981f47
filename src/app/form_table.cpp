/*
 * Describes the main window, the About box and their keys as constant tables, and answers
 * questions about them. Rows refer to the model through pointers to members of TfrmMain, so the
 * tables need no object; whoever reads them applies the pointers to a form of its own. Other links
 * are by name: parent names a container and shown_on names the control whose tool tip mentions a
 * key. A renamed control therefore has to be renamed in those columns too.
 */
#include "app/form_table.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "app/version.h"

namespace app {
namespace {

using enum ControlKind;
// Short names for the table rows. A row that leaves out font or align gets FontKind::ui and
// Align::left from FormControl's defaults, so only the other values need one.
constexpr FontKind fixed = FontKind::fixed;
constexpr FontKind ui_underlined = FontKind::ui_underlined;
constexpr Align right = Align::right;

// The album field comes before the artist field in the Tab walk, although it stands below it.
constexpr FormControl controls[] = {
    {.name = "StringGrid1", .kind = grid, .parent = "frmMain", .at = {290, 0, 325, 353}, .tab = 1, .font = fixed},
    {.name = "Panel2", .kind = panel, .parent = "frmMain", .at = {0, 0, 290, 353}},

    {.name = "GroupBox1", .kind = group_box, .parent = "Panel2", .at = {3, 4, 282, 185},
     .caption = "曲情報の指定（*.asx）"},
    {.name = "edtASX", .kind = path_edit, .parent = "GroupBox1", .at = {8, 21, 233, 20}, .edit = &TfrmMain::edtASX},
    {.name = "edtAlbum", .kind = edit, .parent = "GroupBox1", .at = {68, 84, 205, 20}, .tab = 2, .font = fixed,
     .edit = &TfrmMain::edtAlbum},
    {.name = "edtArtist", .kind = edit, .parent = "GroupBox1", .at = {68, 60, 205, 20}, .tab = 3, .font = fixed,
     .edit = &TfrmMain::edtArtist},
    {.name = "edtYear", .kind = edit, .parent = "GroupBox1", .at = {68, 108, 53, 20}, .tab = 4, .font = fixed,
     .edit = &TfrmMain::edtYear},
    {.name = "edtGenre", .kind = edit, .parent = "GroupBox1", .at = {68, 132, 205, 20}, .tab = 5, .font = fixed,
     .edit = &TfrmMain::edtGenre},
    {.name = "cmbGenre", .kind = list, .parent = "GroupBox1", .at = {68, 156, 133, 20}, .tab = 6,
     .items = &TfrmMain::cmbGenre},
    {.name = "edtAsxNum", .kind = edit, .parent = "GroupBox1", .at = {240, 156, 33, 20}, .edit = &TfrmMain::edtAsxNum},
    {.name = "sbtnASX", .kind = picture_button, .parent = "GroupBox1", .at = {245, 20, 29, 22},
     .click = &TfrmMain::sbtnASXClick, .picture = Picture::folder, .key = "Ctrl+O", .does = "曲情報ﾌｧｲﾙを開く"},
    {.name = "Label7", .kind = ruler, .parent = "GroupBox1", .at = {71, 47, 204, 12},
     .caption = "+---+----+----+----+----+----+    ", .font = fixed},
    {.name = "Label2", .kind = label, .parent = "GroupBox1", .at = {5, 66, 60, 12}, .caption = "ｱｰﾃｨｽﾄ名",
     .align = right},
    {.name = "Label1", .kind = label, .parent = "GroupBox1", .at = {5, 88, 60, 12}, .caption = "ｱﾙﾊﾞﾑ名",
     .align = right},
    {.name = "Label5", .kind = label, .parent = "GroupBox1", .at = {5, 112, 60, 12}, .caption = "ﾘﾘｰｽ年",
     .align = right},
    {.name = "Genre", .kind = label, .parent = "GroupBox1", .at = {5, 136, 60, 12}, .caption = "ｼﾞｬﾝﾙ名",
     .align = right},
    {.name = "Label3", .kind = label, .parent = "GroupBox1", .at = {212, 160, 24, 12}, .caption = "曲数"},

    {.name = "GroupBox2", .kind = group_box, .parent = "Panel2", .at = {3, 193, 282, 74},
     .caption = "MP3のﾌｧｲﾙの指定"},
    // A tab stop although read-only, so the keyboard can reach a long path to read it.
    {.name = "edtBase", .kind = path_edit, .parent = "GroupBox2", .at = {8, 20, 233, 20}, .tab = 7,
     .edit = &TfrmMain::edtBase},
    {.name = "edtMp3Num", .kind = edit, .parent = "GroupBox2", .at = {130, 45, 30, 20}, .edit = &TfrmMain::edtMp3Num},
    {.name = "edtBaseNum", .kind = edit, .parent = "GroupBox2", .at = {80, 45, 30, 20}, .edit = &TfrmMain::edtBaseNum},
    {.name = "sbtnMP3", .kind = picture_button, .parent = "GroupBox2", .at = {245, 19, 29, 22},
     .click = &TfrmMain::sbtnMP3Click, .picture = Picture::folder, .key = "Ctrl+M", .does = "MP3の先頭ﾌｧｲﾙを開く"},
    {.name = "Label4", .kind = label, .parent = "GroupBox2", .at = {24, 48, 48, 12}, .caption = "連番範囲"},
    {.name = "Label6", .kind = label, .parent = "GroupBox2", .at = {113, 48, 12, 12}, .caption = "～"},

    {.name = "GroupBox3", .kind = group_box, .parent = "Panel2", .at = {3, 271, 282, 49}, .caption = "ﾌｧｲﾙ名変換"},
    {.name = "cmbRename", .kind = list, .parent = "GroupBox3", .at = {16, 20, 257, 20}, .tab = 8,
     .items = &TfrmMain::cmbRename},

    {.name = "sbtnExec", .kind = picture_button, .parent = "Panel2", .at = {8, 324, 141, 25}, .caption = "MP3書き込み",
     .click = &TfrmMain::sbtnExecClick, .picture = Picture::floppy, .key = "Ctrl+S", .does = "MP3書き込み"},
    {.name = "sbtnHelp", .kind = picture_button, .parent = "Panel2", .at = {260, 325, 24, 22},
     .click = &TfrmMain::sbtnHelpClick, .picture = Picture::help, .key = "F1", .does = "Tunaroについて"},
};

// The tags are read from the series that sbtnMP3 chose, so its tool tip tells of them.
constexpr FormKey keys[] = {
    {.key = "Ctrl+T", .does = "MP3のﾀｸﾞから曲情報を読む", .run = &TfrmMain::read_series_tags_command, .shown_on = "sbtnMP3"},
};

// Unlike the rows of keys, these carry a command value instead of a handler, so the code that
// reads them decides how to carry it out. A new command needs its GridCommand value, a row here
// and handling in that code.
constexpr GridKey grid_key_table[] = {
    {.key = "Ctrl+V", .command = GridCommand::paste_titles},
    {.key = "Ctrl+Z", .command = GridCommand::undo_paste},
    {.key = "F2", .command = GridCommand::edit_cell},
};

// Joins two string literals while compiling. N and M both count a terminating zero and the result
// keeps one, hence N + M - 1: "ab" (3) and "c" (2) give four chars, a, b, c and the zero.
template <std::size_t N, std::size_t M>
constexpr std::array<char, N + M - 1> joined(const char (&head)[N], const char (&tail)[M]) {
  std::array<char, N + M - 1> out{};
  // Stops before head's terminating zero; copied along, it would end the caption before the
  // version.
  for (std::size_t i = 0; i + 1 < N; ++i) out[i] = head[i];
  // Starts where head's zero would have stood and copies tail's own zero as well, so data() of the
  // result can serve as a C string.
  for (std::size_t i = 0; i < M; ++i) out[N - 1 + i] = tail[i];
  return out;
}

// "Tunaro　V1.00", from the one version constant.
constexpr auto version_caption = joined("Tunaro\u3000V", version);

// The names here are separate from the main window's: Label1 to Label3 occur in both tables, and
// form_control searches only the main one. No row sets click, whose type takes handlers of
// TfrmMain alone.
constexpr FormControl about[] = {
    {.name = "Image1", .kind = label, .parent = "frmAbout", .at = {8, 12, 32, 32}, .picture = Picture::program},
    {.name = "Label1", .kind = label, .parent = "frmAbout", .at = {88, 8, 0, 0}, .caption = version_caption.data()},
    // The layout's width; the text is short enough to fit it (a reserved domain).
    {.name = "Label2", .kind = label, .parent = "frmAbout", .at = {68, 28, 126, 0}, .caption = "Tunaro <mail@x.test>"},
    {.name = "Label3", .kind = label, .parent = "frmAbout", .at = {36, 52, 0, 0},
     .caption = "https://tunaro.example.org/"},
    // Closes the box (TfrmAbout::SpeedButton1Click).
    {.name = "SpeedButton1", .kind = picture_button, .parent = "frmAbout", .at = {230, 9, 35, 29}, .caption = "OK",
     .font = ui_underlined, .flat = true},
};

}  // namespace

// This span and the three below view arrays that live as long as the program, so callers may keep
// them or pointers to their rows.
std::span<const FormControl> form_controls() { return controls; }

std::span<const FormControl> about_controls() { return about; }

std::span<const FormKey> form_keys() { return keys; }

std::span<const GridKey> grid_keys() { return grid_key_table; }

// Meant for a control that has both does and key; one with neither would give just " ()". For
// sbtnMP3 the result has two lines, its own with Ctrl+M and the tag-reading command with Ctrl+T.
std::string tool_tip(const FormControl& control, const std::function<std::string(std::string_view)>& key_name) {
  // An empty std::function throws when called, so it is tested first and the table's own key name
  // is used instead.
  const auto named = [&](const char* key) { return key_name ? key_name(key) : std::string(key); };
  std::string tip = std::string(control.does) + " (" + named(control.key) + ")";
  // Compares characters, not pointers. A shown_on that matches no control raises no error; its
  // line just appears in no tool tip.
  for (const FormKey& key : keys)
    if (std::string_view(key.shown_on) == control.name) tip += "\n" + std::string(key.does) + " (" + named(key.key) + ")";
  return tip;
}

// Searches the main window's table from the top; the name must match exactly, including case. The
// reference points into the constant table and stays valid.
const FormControl& form_control(std::string_view name) {
  for (const FormControl& control : controls)
    if (name == control.name) return control;
  // A reference can't express "not found", so an unknown name ends in an exception that carries
  // it.
  throw std::out_of_range("frmMain has no control " + std::string(name));
}

}  // namespace app
