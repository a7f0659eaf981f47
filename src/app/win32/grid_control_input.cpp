// The grid's messages, mouse and keys: choosing rows, widening the heading column, opening the editor.
#include "app/win32/grid_control.h"

#include <windowsx.h>

#include <algorithm>

#include "app/win32/look.h"

namespace tunaro_win32 {
namespace {

// How close to a column's right edge a press starts a resize.
constexpr int grip = 3;

}  // namespace

LRESULT GridControl::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      update_scroll_bars();
      return 0;
    case WM_SIZE:
      update_scroll_bars();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_VSCROLL:
      scroll(SB_VERT, LOWORD(wparam));
      return 0;
    case WM_HSCROLL:
      scroll(SB_HORZ, LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      scroll_to(top_row_ - GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA * 3);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      press(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), message == WM_LBUTTONDBLCLK, (wparam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_ >= 0) drag_to(GET_X_LPARAM(lparam));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT && over_edge()) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    case WM_LBUTTONUP:
      // The drag ends at WM_CAPTURECHANGED.
      if (dragging_ >= 0) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Also when another window took the mouse mid-drag: later moves must not resize.
      if (dragging_ >= 0) {
        dragging_ = -1;
        // Kept while dragging, so that the column's left edge stays put under a narrowing drag.
        update_scroll_bars();
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      key_down(static_cast<UINT>(wparam));
      return 0;
    case WM_CHAR:
      typed(static_cast<wchar_t>(wparam), lparam);
      return 0;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}


void GridControl::press(int x, int y, bool double_click, bool shift) {
  SetFocus(window_);
  // Dragging a column's right edge widens or narrows it, as in the Qt view.
  dragging_ = edge_at(x);
  if (dragging_ >= 0) {
    SetCapture(window_);
    return;
  }
  if (y < pitch() || x < cell_rect(0, 0).right) return;
  const int row = top_row_ + y / pitch() - 1;
  if (row > shown_rows_) return;
  if (double_click) {
    set_current(row);
    begin_edit();
  } else if (shift) {
    current_row_ = row;
    InvalidateRect(window_, nullptr, FALSE);
  } else if (row == current_row_ && !editor_) {
    begin_edit();
  } else {
    set_current(row);
  }
}

void GridControl::drag_to(int x) {
  const int left = cell_rect(dragging_, 0).left;
  widths_[dragging_] = std::max(grip + 1, MulDiv(x - left, 96, static_cast<int>(dpi_)));
  if (dragging_ == 0) update_scroll_bars();
  InvalidateRect(window_, nullptr, FALSE);
}

int GridControl::edge_at(int x) const {
  for (int col = 0; col < 2; ++col) {
    const int edge = cell_rect(col, 0).right;
    // The title column's edge counts only where it is drawn, not under the heading column.
    if (x >= edge - grip && x <= edge + grip && (col == 0 || edge > cell_rect(0, 0).right + grip)) return col;
  }
  return -1;
}

bool GridControl::over_edge() const {
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(window_, &at);
  return dragging_ >= 0 || edge_at(at.x) >= 0;
}

void GridControl::key_down(UINT key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  int row = current_row_;
  switch (key) {
    case VK_UP: row -= 1; break;
    case VK_DOWN: row += 1; break;
    case VK_PRIOR: row -= body_rows_visible(); break;
    case VK_NEXT: row += body_rows_visible(); break;
    case VK_HOME: row = 1; break;
    case VK_END: row = shown_rows_; break;
    default: return;
  }
  const int anchor = anchor_row_;
  set_current(row);
  if (shift) {
    anchor_row_ = anchor;
    InvalidateRect(window_, nullptr, FALSE);
  }
}

void GridControl::typed(wchar_t c, LPARAM lparam) {
  // Typing into a title cell starts its editor with that character.
  if (c < L' ' || c == 0x7f) return;
  if (!editor_) {
    begin_edit();
    SetWindowTextW(editor_, L"");
  }
  SendMessageW(editor_, WM_CHAR, c, lparam);
}

}  // namespace tunaro_win32
