// The edit fields and drop-down lists, tied both ways to their model controls. What a field may
// hold is the toolkit's rule (toolkit::ShownText, toolkit::may_hold), as in the Qt view:
// refused at the keyboard, the caret kept, and a character stored another way than typed
// (U+00A5 as "\") shown as stored.
#include <algorithm>

#include "app/win32/main_window.h"
#include "app/win32/main_window_bindings.h"
#include "app/win32/wide_text.h"
#include "toolkit/shown_text.h"

namespace tunaro_win32 {
namespace {

constexpr int item_height = 12;

}  // namespace

HWND MainWindow::add_edit(const app::FormControl& control, HWND parent, int id) {
  toolkit::Edit& model = form_.get()->*control.edit;
  HWND field = add(control, parent, id, WS_EX_CLIENTEDGE, L"EDIT",
                   ES_AUTOHSCROLL | (model.read_only() ? ES_READONLY : 0) | (control.tab ? WS_TABSTOP : 0));
  // The text's first cell starts 3 px into the field, under the ruler's first mark: measured,
  // as systems draw an edit's text a pixel apart at the same margin.
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  SetWindowTextW(field, L"0");
  POINT first{static_cast<short>(LOWORD(SendMessageW(field, EM_POSFROMCHAR, 0, 0))), 0};
  MapWindowPoints(field, parent, &first, 1);
  const int margin = std::max(0, scaled(control.at.left + 3, dpi_) - static_cast<int>(first.x));
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
  SetWindowTextW(field, L"");
  auto binding =
      std::make_unique<EditBinding>(EditBinding{&model, field, control.kind == app::ControlKind::path_edit});
  EditBinding* bound = binding.get();
  model.set_observer([bound] {
    if (!bound->writing) bound->show();
  });
  bound->show();
  SetWindowSubclass(field, edit_procedure, 1, reinterpret_cast<DWORD_PTR>(bound));
  edits_.push_back(std::move(binding));
  return field;
}

HWND MainWindow::add_combo(const app::FormControl& control, HWND parent, int id) {
  HWND box = add(control, parent, id, 0, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  // The closed list is the layout's height; the open one has 12-px rows.
  SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), scaled(control.at.height - 6, dpi_));
  SendMessageW(box, CB_SETITEMHEIGHT, 0, scaled(item_height, dpi_));
  SendMessageW(box, CB_SETMINVISIBLE, 20, 0);
  auto binding = std::make_unique<ComboBinding>(ComboBinding{&(form_.get()->*control.items), box});
  ComboBinding* bound = binding.get();
  bound->control->set_observer([this, bound] {
    if (bound->writing) return;
    bound->show();
    // The list opens wide enough for its longest item; the field stays as laid out.
    int widest = 0;
    for (const auto& item : bound->control->items())
      widest = std::max(widest, static_cast<int>(text_size(bound->box, fonts_->ui(), shown_text(item)).cx));
    SendMessageW(bound->box, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + GetSystemMetrics(SM_CXVSCROLL) + 8), 0);
  });
  bound->show();
  combos_.push_back(std::move(binding));
  return box;
}

void MainWindow::edit_changed(HWND field) {
  for (auto& binding : edits_) {
    if (binding->field != field || binding->writing) continue;
    if (!binding->take(window_text(field))) {
      // Text that came in another way than typing (an input method, a paste) and may not be
      // held: the field goes back to what the model holds.
      binding->show();
      MessageBeep(MB_OK);
    }
    return;
  }
}

void MainWindow::combo_changed(HWND box) {
  for (auto& binding : combos_) {
    if (binding->box != box || binding->writing) continue;
    binding->writing = true;
    binding->control->set_item_index(static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0)));
    binding->writing = false;
  }
}

LRESULT CALLBACK MainWindow::edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                            DWORD_PTR data) {
  auto* binding = reinterpret_cast<EditBinding*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, edit_procedure, 1);
    return DefSubclassProc(window, message, wparam, lparam);
  }
  if ((message != WM_CHAR && message != WM_PASTE) || binding->path) {
    return DefSubclassProc(window, message, wparam, lparam);
  }
  // A character the field may not hold is refused at the keyboard, caret and all kept.
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring before = window_text(window);
  binding->writing = true;  // the model hears of the edit once it is known to be taken
  const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
  binding->writing = false;
  const std::wstring after = window_text(window);
  if (after == before || binding->take(after)) return result;
  binding->writing = true;
  SetWindowTextW(window, before.c_str());
  binding->writing = false;
  SendMessageW(window, EM_SETSEL, start, end);
  MessageBeep(MB_OK);
  return result;
}

}  // namespace tunaro_win32
