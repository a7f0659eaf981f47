#pragma once
// What a window behaviour does to a view and reads from it, the same for the Qt and the Win32
// window: controls are found by their form-table name, texts cross as UTF-8 (as shown, not as
// the model holds them), places are in the parent's client area at 96 dpi. Each view's suite
// implements it over its own window (tests/qt/support/qt_view_driver.h,
// tests/win32_window/win32_view_driver.h).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form_table.h"
#include "app/main_form.h"

namespace window_behaviour {

struct Place {
  int left, top, width, height;
  bool operator==(const Place&) const = default;
  std::string describe() const;
};

struct Font {
  std::optional<app::FontKind> kind;  // nothing: neither of the form's two fonts
  int pixel_height;
  bool operator==(const Font&) const = default;
  std::string describe() const;
};

// A modal window that opened while with_modals ran.
class Modal {
 public:
  virtual ~Modal() = default;
  virtual std::string title() = 0;
  // A message box's text, one entry a paragraph (what happened, then why).
  virtual std::vector<std::string> paragraphs() = 0;
  virtual std::optional<toolkit::Icon> icon() = 0;
  virtual void press_ok() = 0;
  // Closed as its close box or Escape closes it.
  virtual void close() = 0;
  // A file dialog: path chosen as a user typing its name would, and accepted.
  virtual void choose_file(const std::string& path) = 0;
};

class ViewDriver {
 public:
  virtual ~ViewDriver() = default;
  virtual const char* view() const = 0;  // "Qt", "Win32"
  virtual TfrmMain& form() = 0;

  // The window.
  virtual std::string title() = 0;
  virtual Place client_area() = 0;  // left and top: 0
  virtual bool can_minimise() = 0;
  virtual bool can_maximise() = 0;
  virtual bool can_resize() = 0;
  virtual bool has_system_menu() = 0;
  virtual bool minimise() = 0;  // true when the window went to the task bar
  // False while a modal window keeps the user from it.
  virtual bool takes_input() = 0;

  // Controls by name.
  virtual bool has(const char* name) = 0;
  virtual bool drawn_as(const char* name, app::ControlKind kind) = 0;
  virtual std::string parent_of(const char* name) = 0;  // the form window's name for the window
  virtual Place place(const char* name) = 0;
  virtual std::optional<Font> font(const char* name) = 0;  // nothing: the control keeps none
  virtual int text_width(const char* name, const std::string& text) = 0;  // in its font, pixels
  virtual std::string text(const char* name) = 0;  // caption, field text, current list item
  // Where each "+" of text stands when the control shows it (a field: written by a handler),
  // as x in the window's client area: measured the same way for every control of one view.
  virtual std::vector<int> marks_drawn(const char* name, const std::string& text) = 0;
  virtual bool read_only(const char* name) = 0;
  virtual bool aligned_right(const char* name) = 0;
  virtual bool tab_stop(const char* name) = 0;
  virtual std::string tool_tip(const char* name) = 0;
  virtual std::vector<std::string> items(const char* name) = 0;
  virtual int current_index(const char* name) = 0;

  // The keyboard and the mouse.
  virtual void focus(const char* name) = 0;  // the window active, the control given the focus
  virtual std::string focused() = 0;         // the control's name; the grid's for its cell editor
  // The focus a click would give, offered to the control; the focus stays unless it takes it.
  virtual void offer_focus(const char* name) = 0;
  // A key on the focused control, named as the form table names keys: "Ctrl+O", "F1", "Tab",
  // "Down", "End", "Backspace", "Return", "F2".
  virtual void press(const char* key) = 0;
  virtual void type(const std::string& text) = 0;      // as an input method commits it
  virtual void set_cursor(const char* name, int character) = 0;
  virtual void paste(const char* name, const std::string& text) = 0;  // through the clipboard
  virtual void set_clipboard(const std::string& text) = 0;
  virtual void click(const char* name) = 0;

  // The grid (StringGrid1), rows and columns as toolkit::StringGrid counts them.
  virtual int grid_shown_rows() = 0;
  virtual std::string grid_cell(int col, int row) = 0;  // as shown
  virtual int grid_row_height(int row) = 0;
  virtual int grid_column_width(int col) = 0;
  virtual void grid_set_current(int row) = 0;
  virtual int grid_current_row() = 0;
  virtual bool grid_row_in_sight(int row) = 0;
  virtual std::optional<std::string> grid_editor_text() = 0;  // nothing: no cell is edited
  virtual void drag_column_edge(int col, int by) = 0;

  // Runs a handler as the event loop runs one.
  virtual void run_handler(const std::function<void()>& handler) = 0;
  // Runs start; the n-th modal window that opens meanwhile is given to acts[n]. False unless
  // each opened and no other did (the view's suite has then failed, naming the window).
  virtual bool with_modals(const std::function<void()>& start,
                           const std::vector<std::function<void(Modal&)>>& acts) = 0;
  // Lets the window handle its events until done() holds or a few seconds have passed.
  virtual bool wait_until(const std::function<bool()>& done) = 0;
};

}  // namespace window_behaviour
