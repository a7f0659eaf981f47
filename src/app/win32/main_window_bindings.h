#pragma once
// The ties between the main window's fields and lists and their model controls (made in
// main_window_fields.cpp; the window unbinds them when it goes).

#include <optional>
#include <string>

#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"
#include "toolkit/shown_text.h"

namespace tunaro_win32 {

struct MainWindow::EditBinding {
  toolkit::Edit* control;
  HWND field;
  bool path;
  bool writing = false;

  std::wstring shown() const { return path ? widen_utf8(control->text()) : shown_text(control->text()); }
  void show() {
    writing = true;
    SetWindowTextW(field, shown().c_str());
    writing = false;
  }
  // What the model should hold for the field's text now; nullopt: refuse the edit.
  std::optional<std::string> taken(const std::wstring& text) const {
    if (path) return narrow_utf8(text);
    return toolkit::ShownText(control->text()).after_edit(utf16(text));
  }
  // Takes the field's text into the model; false when it may not be held there.
  bool take(const std::wstring& text) {
    const auto bytes = taken(text);
    if (!bytes) return false;
    writing = true;
    control->set_text(*bytes);
    writing = false;
    if (shown() != text) {
      DWORD start = 0, end = 0;
      SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      show();
      SendMessageW(field, EM_SETSEL, start, end);
    }
    return true;
  }
};

struct MainWindow::ComboBinding {
  toolkit::ComboBox* control;
  HWND box;
  bool writing = false;

  void show() {
    writing = true;
    const auto& items = control->items();
    auto count = static_cast<std::size_t>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    if (count > items.size()) {
      SendMessageW(box, CB_RESETCONTENT, 0, 0);
      count = 0;
    }
    for (; count < items.size(); ++count)
      SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown_text(items[count]).c_str()));
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(control->item_index()), 0);
    writing = false;
  }
};

}  // namespace tunaro_win32
