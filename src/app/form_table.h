#pragma once
// frmMain and frmAbout described once: every control's name, kind, parent, place at 96 dpi,
// tab order, caption, font and the model control or handler it stands for. The Qt and the
// Win32 views build their controls from these tables and their tests check them against them.
//
// Glossary. The names are the form designer's, kept because outside code relies on them:
//   frmMain      the main window (TfrmMain is its model: app/main_form.h)
//   Panel2       the left-hand panel that holds the three group boxes and two buttons
//   GroupBox1    "tune information": the .asx file and the album fields read from it
//   GroupBox2    "MP3 files": the first file of the numbered series and its number range
//   GroupBox3    "file names": how the files are renamed after writing
//   StringGrid1  the tune grid: row 0 headings, column 0 tune numbers, column 1 titles
//   edt...       an edit field, Shift-JIS text (edtASX, edtBase: a path, UTF-8)
//   cmb...       a drop-down list, choice only
//   sbtn...      a picture button; sbtn...Click is its handler in TfrmMain
//   Label7       the ruler over the fixed-pitch fields: a mark every 5 cells, 30 cells in all
//   Label1-6, Genre  the captions beside the fields
//   frmAbout     the About box (TfrmAbout): Image1 the program's icon, Label1-3 the version,
//                contact and home page, SpeedButton1 the flat OK button that closes it

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/main_form.h"

namespace app {

enum class ControlKind {
  grid,            // StringGrid1
  panel,           // a plain container
  group_box,       // a framed container with its caption on the frame
  label,           // static text, or the picture it names
  ruler,           // static text in the colours of an active title bar
  edit,            // a one-line field for a toolkit::Edit, Shift-JIS text
  path_edit,       // a one-line field for a toolkit::Edit that holds a path, UTF-8
  list,            // a drop-down list for a toolkit::ComboBox
  picture_button,  // a button that takes no focus, with a picture, a caption or both, run by the
                   // mouse or its key
};
// The proportional and the fixed-pitch Japanese Gothic, and the proportional one underlined.
enum class FontKind { ui, fixed, ui_underlined };
enum class Align { left, right };
enum class Picture { none, folder, floppy, help, program };  // program: its icon

struct Rect96 {
  int left, top, width, height;  // in the parent's client area at 96 dpi; a label's 0: its text's
};

struct FormControl {
  const char* name;
  ControlKind kind;
  const char* parent;  // the name of a container, or of the window (frmMain, frmAbout)
  Rect96 at;
  int tab = 0;               // place in the Tab walk from 1; 0: Tab passes it by
  const char* caption = "";  // UTF-8
  FontKind font = FontKind::ui;
  Align align = Align::left;
  toolkit::Edit TfrmMain::*edit = nullptr;        // edit, path_edit
  toolkit::ComboBox TfrmMain::*items = nullptr;   // list
  void (TfrmMain::*click)() = nullptr;            // picture_button of frmMain
  Picture picture = Picture::none;                // picture_button, label
  bool flat = false;      // picture_button: an edge only under the mouse, none at rest
  const char* key = "";   // picture_button: its key, "Ctrl+O" or "F1"
  const char* does = "";  // picture_button: what it does, for its tool tip
};

struct FormWindow {
  const char* name;
  const char* title;
  Rect96 at;  // the client area; where it first stands on the screen
};

inline constexpr FormWindow form_window{"frmMain", "Tunaro", {215, 81, 615, 353}};
// Opens centred on the screen: only its size counts.
inline constexpr FormWindow about_window{"frmAbout", "Tunaro について", {0, 0, 274, 74}};

// A command with a key but no button of its own: the tool tip of the control shown_on names it.
struct FormKey {
  const char* key;   // "Ctrl+T"
  const char* does;  // UTF-8
  void (TfrmMain::*run)();
  const char* shown_on;
};

// Every command that only a key runs.
std::span<const FormKey> form_keys();

// What a key does on StringGrid1 while none of its cells is edited; a cell's editor keeps the
// editor's own keys (its paste and undo among them).
enum class GridCommand {
  paste_titles,  // TfrmMain::paste_titles: the clipboard's lines from the current row down
  undo_paste,    // TfrmMain::undo_paste
  edit_cell,     // opens the editor on the current title cell
};
struct GridKey {
  const char* key;  // "Ctrl+V", "F2"
  GridCommand command;
};

// Every key of the grid's own.
std::span<const GridKey> grid_keys();

// A picture button's tool tip, UTF-8: what it does and its key, then, a line each, the commands
// of a key alone shown on it. key_name: how the view names a key; the table's name ("Ctrl+O")
// when empty.
std::string tool_tip(const FormControl& control, const std::function<std::string(std::string_view)>& key_name = {});

// Every control of frmMain, a parent before its children and siblings in Tab order, so that
// creating them in this order gives the Tab walk of the tab column (form_table_test checks it).
std::span<const FormControl> form_controls();

// The control of that name; throws std::out_of_range for a name the form does not have.
const FormControl& form_control(std::string_view name);

// Every control of frmAbout, in the order they are made (the Win32 view numbers them so).
std::span<const FormControl> about_controls();

}  // namespace app
