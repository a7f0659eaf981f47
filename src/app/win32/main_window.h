#pragma once
// The main window on Win32: the controls of TfrmMain drawn with user32 and comctl32, each
// bound both ways to its model control. Handlers run through run_handler, which shows an
// error they raise with the default error display and keeps the window.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  explicit MainWindow(taglib::TagLibrary* tags = nullptr);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND window() const { return window_; }
  HWND control(int id) const;
  TfrmMain& form() { return *form_; }
  Win32Shell& shell() { return shell_; }
  GridControl& grid() { return *grid_; }
  const Fonts& fonts() const { return *fonts_; }
  UINT dpi() const { return dpi_; }

  void run_handler(const std::function<void()>& handler);
  // The window's keys (Ctrl+O, Ctrl+M, Ctrl+S, F1) and dialog navigation (Tab); true when the
  // message was taken.
  bool translate(MSG& message);

 private:
  struct Placed {
    HWND window;
    RECT at_96;  // left, top, right, bottom in the parent's client area at 96 dpi
    bool fixed_pitch;
  };
  struct PictureButton {
    HWND window;
    pictures::Image source;
    bool beside_caption;
    HIMAGELIST list = nullptr;
  };
  struct EditBinding;
  struct ComboBinding;

  void build();
  HWND add(HWND parent, DWORD ex_style, const wchar_t* type, const wchar_t* text, DWORD style, int id, int left,
           int top, int width, int height, HFONT font);
  HWND add_edit(HWND parent, toolkit::Edit& control, int id, int left, int top, int width, bool fixed_pitch, bool path);
  HWND add_combo(HWND parent, toolkit::ComboBox& control, int id, int left, int top, int width);
  HWND add_picture_button(HWND parent, int id, pictures::Image picture, const wchar_t* caption, int left, int top,
                          int width, int height);
  void show_picture(PictureButton& button);
  void lay_out();
  void edit_changed(HWND field);
  void combo_changed(HWND box);
  void command(int id);
  void dropped(HDROP drop);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK container_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                              DWORD_PTR main);
  static LRESULT CALLBACK no_focus_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR);
  static LRESULT CALLBACK edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                         DWORD_PTR binding);

  Win32Shell shell_;
  std::unique_ptr<TfrmMain> form_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<Fonts> fonts_;
  GridControl* grid_ = nullptr;
  HACCEL keys_ = nullptr;
  std::vector<PictureButton> pictures_;
  std::vector<Placed> placed_;
  std::vector<std::unique_ptr<EditBinding>> edits_;
  std::vector<std::unique_ptr<ComboBinding>> combos_;
  HBRUSH ruler_brush_ = nullptr;
};

// Registers the window classes and loads common controls 6; once per process.
void initialise_controls();

}  // namespace tunaro_win32
