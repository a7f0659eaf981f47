#pragma once
// The window behaviours' driver for the Win32 window (window_behaviour/view_driver.h):
// controls found by their form-table names, keys handed to the window as its message loop
// hands them, modal windows answered through the suite's modal watch.

#include <windows.h>

#include "app/win32/main_window.h"
#include "window_behaviour/view_driver.h"

namespace win32_test {

// Handles what is queued for this thread's windows, as the message loop would.
void pump_messages();
// Handles messages until done() holds, for at most two seconds: activation goes through the X
// server, which a loaded machine answers late.
bool pump_until(const std::function<bool()>& done);

class Win32ViewDriver : public window_behaviour::ViewDriver {
 public:
  // Waits for the new window's first activation, which the X server sends late: arriving
  // mid-behaviour, it would move the focus (and close a cell editor).
  explicit Win32ViewDriver(tunaro_win32::MainWindow& window);

  const char* view() const override { return "Win32"; }
  TfrmMain& form() override { return window_.form(); }

  std::string title() override;
  window_behaviour::Place client_area() override;
  bool can_minimise() override { return style() & WS_MINIMIZEBOX; }
  bool can_maximise() override { return style() & WS_MAXIMIZEBOX; }
  bool can_resize() override { return style() & WS_THICKFRAME; }
  bool has_system_menu() override { return style() & WS_SYSMENU; }
  bool minimise() override;
  bool takes_input() override { return IsWindowEnabled(window_.window()); }

  bool has(const char* name) override { return at(name) != nullptr; }
  bool drawn_as(const char* name, app::ControlKind kind) override;
  std::string parent_of(const char* name) override;
  window_behaviour::Place place(const char* name) override;
  std::optional<window_behaviour::Font> font(const char* name) override;
  int text_width(const char* name, const std::string& text) override;
  std::string text(const char* name) override;
  std::vector<int> marks_drawn(const char* name, const std::string& text) override;
  bool read_only(const char* name) override { return control_style(name) & ES_READONLY; }
  bool aligned_right(const char* name) override { return control_style(name) & SS_RIGHT; }
  bool tab_stop(const char* name) override { return control_style(name) & WS_TABSTOP; }
  std::string tool_tip(const char* name) override;
  std::vector<std::string> items(const char* name) override;
  int current_index(const char* name) override;

  void focus(const char* name) override;
  std::string focused() override;
  void offer_focus(const char* name) override;
  void press(const char* key) override;
  void type(const std::string& text) override;
  void set_cursor(const char* name, int character) override;
  void paste(const char* name, const std::string& text) override;
  void set_clipboard(const std::string& text) override;
  void click(const char* name) override;

  int grid_shown_rows() override;
  std::string grid_cell(int col, int row) override;
  int grid_row_height(int row) override;
  int grid_column_width(int col) override;
  void grid_set_current(int row) override;
  int grid_current_row() override;
  bool grid_row_in_sight(int row) override;
  std::optional<std::string> grid_editor_text() override;
  void drag_column_edge(int col, int by) override;

  void run_handler(const std::function<void()>& handler) override { window_.run_handler(handler); }
  bool with_modals(const std::function<void()>& start,
                   const std::vector<std::function<void(window_behaviour::Modal&)>>& acts) override;
  bool wait_until(const std::function<bool()>& done) override { return pump_until(done); }

 private:
  HWND at(const char* name) const { return window_.control(name); }
  // The window made the active one again, should it have lost that.
  void activate();
  bool open_clipboard();
  LONG_PTR style() const { return GetWindowLongPtrW(window_.window(), GWL_STYLE); }
  LONG_PTR control_style(const char* name) const { return GetWindowLongPtrW(at(name), GWL_STYLE); }

  tunaro_win32::MainWindow& window_;
  HWND last_focus_ = nullptr;  // where the keyboard was when the window last had it
};

}  // namespace win32_test
