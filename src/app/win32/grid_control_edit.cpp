// Editing a title cell in place: an edit control over the cell, held to the same rule as every
// field (toolkit::ShownText), taken into the grid by Enter, a move or a lost focus.
#include "app/win32/grid_control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/win32/look.h"
#include "app/win32/wide_text.h"
#include "toolkit/shown_text.h"

namespace tunaro_win32 {

void GridControl::begin_edit() {
  if (editor_) return;
  editing_row_ = current_row_;
  RECT cell = cell_rect(1, editing_row_);
  editor_ = CreateWindowExW(0, L"EDIT", shown_text(grid_.cell(1, editing_row_)).c_str(),
                            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, cell.left + 1, cell.top,
                            cell.right - cell.left - 1, cell.bottom - cell.top - 1, window_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The text stays where the cell drew it.
  SendMessageW(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(text_indent - 1, 0));
  SetWindowSubclass(editor_, editor_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(editor_, EM_SETSEL, 0, -1);
  SetFocus(editor_);
}

void GridControl::commit_edit() {
  if (!editor_) return;
  HWND editor = editor_;
  editor_ = nullptr;  // a focus change while destroying it must not commit twice
  const auto bytes = toolkit::ShownText(grid_.cell(1, editing_row_)).after_edit(utf16(window_text(editor)));
  const bool had_focus = GetFocus() == editor;
  DestroyWindow(editor);
  if (bytes) grid_.set_cell(1, editing_row_, *bytes);
  if (had_focus) SetFocus(window_);
  InvalidateRect(window_, nullptr, FALSE);
}

void GridControl::cancel_edit() {
  if (!editor_) return;
  HWND editor = editor_;
  editor_ = nullptr;
  DestroyWindow(editor);
  SetFocus(window_);
}

LRESULT CALLBACK GridControl::editor_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                               DWORD_PTR data) {
  auto* self = reinterpret_cast<GridControl*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter and Escape end the edit; Tab still moves on.
      if (wparam == VK_RETURN || wparam == VK_ESCAPE) return DLGC_WANTALLKEYS;
      break;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) {
        self->commit_edit();
        return 0;
      }
      if (wparam == VK_ESCAPE) {
        self->cancel_edit();
        return 0;
      }
      if (wparam == VK_UP || wparam == VK_DOWN) {
        const int row = self->current_row_ + (wparam == VK_UP ? -1 : 1);
        self->commit_edit();
        self->set_current(row);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == L'\r' || wparam == L'\x1b') return 0;  // no beep for the keys handled above
      break;
    case WM_KILLFOCUS:
      if (self->editor_ == window) self->commit_edit();
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, editor_procedure, 1);
      break;
  }
  const std::wstring before = window == self->editor_ && message == WM_CHAR ? window_text(window) : std::wstring();
  DWORD start = 0, end = 0;
  if (message == WM_CHAR || message == WM_PASTE) SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring old = message == WM_PASTE ? window_text(window) : before;
  const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
  // A character with no Shift-JIS form is refused at the keyboard, as in every field.
  if ((message == WM_CHAR || message == WM_PASTE) && self->editor_ == window &&
      !toolkit::ShownText(self->grid_.cell(1, self->editing_row_)).after_edit(utf16(window_text(window)))) {
    SetWindowTextW(window, old.c_str());
    SendMessageW(window, EM_SETSEL, start, end);
    MessageBeep(MB_OK);
  }
  return result;
}

}  // namespace tunaro_win32
