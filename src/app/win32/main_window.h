#pragma once
// The main window on Win32: the controls of the form table (app/form_table.h) drawn with
// user32 and comctl32, each bound both ways to its model control. Handlers run through
// run_handler, which shows an error they raise with the default error display and keeps the
// window. Defined by idea: main_window.cpp (the window and its messages),
// main_window_controls.cpp (controls made from the table, and laid out again at a new dpi),
// main_window_fields.cpp and main_window_bindings.h (edit fields and lists tied to the model,
// what may be typed),
// main_window_pictures.cpp (the picture buttons).

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_table.h"
#include "app/main_form.h"
#include "app/pictures.h"
#include "app/win32/look.h"
#include "app/win32/win32_shell.h"

namespace tunaro_win32 {

class GridControl;

class MainWindow {
 public:
  static constexpr const wchar_t* class_name = L"TfrmMain";

  // tags: a tag library to use in place of the real one (tests); nullptr for the real one.
  explicit MainWindow(tags::TagLibrary* tags = nullptr);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND window() const { return window_; }
  // The control of that name in the form table; nullptr for another name.
  HWND control(std::string_view name) const;
  TfrmMain& form() { return *form_; }
  Win32Shell& shell() { return shell_; }
  GridControl& grid() { return *grid_; }
  const Fonts& fonts() const { return *fonts_; }
  UINT dpi() const { return dpi_; }
  // The tool tips of the picture buttons: what each does and its key.
  HWND tool_tips() const { return tool_tips_; }

  void run_handler(const std::function<void()>& handler);
  // The window's keys (the picture buttons' keys of the form table) and dialog navigation
  // (Tab); true when the message was taken.
  bool translate(MSG& message);

 private:
  struct Placed {
    HWND window;
    const app::FormControl* control;
    RECT at_96;  // left, top, right, bottom in the parent's client area at 96 dpi
  };
  struct PictureButton {
    HWND window;
    pictures::Image source;
    bool beside_caption;
    HIMAGELIST list = nullptr;
  };
  struct EditBinding;
  struct ComboBinding;

  // main_window_controls.cpp
  void build();
  HWND make(const app::FormControl& control, HWND parent, int id);
  HWND add(const app::FormControl& control, HWND parent, int id, DWORD ex_style, const wchar_t* type, DWORD style);
  HFONT font_of(const app::FormControl& control) const;
  void lay_out();
  void make_keys();
  // main_window_fields.cpp
  HWND add_edit(const app::FormControl& control, HWND parent, int id);
  HWND add_combo(const app::FormControl& control, HWND parent, int id);
  void edit_changed(HWND field);
  void combo_changed(HWND box);
  static LRESULT CALLBACK edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                         DWORD_PTR binding);
  // main_window_pictures.cpp
  HWND add_picture_button(const app::FormControl& control, HWND parent, int id);
  void show_picture(PictureButton& button);
  void add_tool_tip(HWND button, const app::FormControl& control);
  static LRESULT CALLBACK no_focus_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR);
  // main_window.cpp
  // Accelerators of the form's keys without a button (app::form_keys) send these ids, after
  // the controls' own.
  static constexpr int first_key_id = 900;
  // The grid's keys (app::grid_keys) while no cell is edited; true when the key was taken.
  bool grid_key(const MSG& message);
  void grid_command(app::GridCommand command);
  void command(int id);
  void dropped(HDROP drop);
  void dpi_changed(UINT dpi, const RECT& suggested);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK container_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                              DWORD_PTR main);

  Win32Shell shell_;
  std::unique_ptr<TfrmMain> form_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<Fonts> fonts_;
  GridControl* grid_ = nullptr;
  HACCEL keys_ = nullptr;
  HWND tool_tips_ = nullptr;
  std::vector<PictureButton> pictures_;
  std::vector<Placed> placed_;
  std::vector<std::unique_ptr<EditBinding>> edits_;
  std::vector<std::unique_ptr<ComboBinding>> combos_;
  HBRUSH ruler_brush_ = nullptr;
  // The control that had the keyboard focus when the window was last left: given back when the
  // window is active again (after a message box, the About box, another program). The grid,
  // first in the tab order, until then.
  HWND focused_ = nullptr;
};

// A key of the form table, "Ctrl+O" or "F1": its virtual-key code, and whether Ctrl goes with
// it. Throws std::invalid_argument for a name it does not know.
struct KeyName {
  WORD code;
  bool ctrl;
};
KeyName key_named(std::string_view key);

// Registers the window classes and loads common controls 6; once per process.
void initialise_controls();

}  // namespace tunaro_win32
