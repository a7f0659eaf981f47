/*
 * Ties a Win32 child window to its GridControl and turns rows and scroll offsets into pixels. The
 * window procedure binds the object at WM_NCCREATE, passes later messages to handle and deletes
 * the object at WM_NCDESTROY, so callers must not delete it. The vertical position is kept in rows
 * and the horizontal one in device pixels; cell_rect combines both for drawing and hit testing.
 * Scrolling, a row change and a dpi change first commit an open cell editor, which is placed over
 * its cell only when it opens.
 */
#include "app/win32/grid_control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/win32/look.h"

namespace tunaro_win32 {

GridControl::GridControl(toolkit::StringGrid& grid, HFONT font, UINT dpi)
    : grid_(grid),
      font_(font),
      dpi_(dpi),
      shown_rows_(grid.shown_rows()) {}

GridControl* GridControl::create(toolkit::StringGrid& grid, HWND parent, int id, const RECT& place, HFONT font,
                                 UINT dpi) {
  // The static local registers the class on the first call only; registering the same name again
  // would fail.
  static const ATOM registered = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = class_name;
    return RegisterClassExW(&type);
  }();
  (void)registered;
  auto* self = new GridControl(grid, font, dpi);
  CreateWindowExW(WS_EX_CLIENTEDGE, class_name, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL,
                  place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), self);
  return self;
}

GridControl* GridControl::from(HWND window) {
  return reinterpret_cast<GridControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int GridControl::pitch() const { return scaled(row_height, dpi_); }

// Row 0 and column 0 ignore the scroll offsets. At 96 dpi with widths 40 and 869, left_px_ 100 and
// top_row_ 3, cell (1, 5) spans x from -60 to 809 and y from 45 to 60.
RECT GridControl::cell_rect(int col, int row) const {
  const int w0 = scaled(widths_[0], dpi_);
  const int w1 = scaled(widths_[1], dpi_);
  RECT cell{};
  cell.left = col == 0 ? 0 : w0 - left_px_;
  cell.right = col == 0 ? w0 : w0 - left_px_ + w1;
  cell.top = row == 0 ? 0 : (row - top_row_ + 1) * pitch();
  cell.bottom = cell.top + pitch();
  return cell;
}

int GridControl::body_rows_visible() const {
  RECT client;
  GetClientRect(window_, &client);
  // One pitch goes to the heading row, and a partly shown row is not counted: 200 px at a pitch of
  // 15 gives 12.
  return std::max(1, (static_cast<int>(client.bottom) - pitch()) / pitch());
}

// Runs as the grid's observer. The row count grows before the range test, so a change in a newly
// shown row still repaints.
void GridControl::changed(int col, int row) {
  if (grid_.shown_rows() > shown_rows_) {
    shown_rows_ = grid_.shown_rows();
    update_scroll_bars();
  }
  if (col < 0 || row < 0 || col >= grid_.col_count() || row > shown_rows_) return;
  InvalidateRect(window_, nullptr, FALSE);
}

void GridControl::update_scroll_bars() {
  RECT client;
  GetClientRect(window_, &client);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 1;
  info.nMax = shown_rows_;
  info.nPage = static_cast<UINT>(body_rows_visible());
  info.nPos = top_row_;
  SetScrollInfo(window_, SB_VERT, &info, TRUE);
  const int w0 = scaled(widths_[0], dpi_);
  // A narrower title column may leave less to scroll.
  left_px_ = std::clamp(left_px_, 0, std::max(0, scaled(widths_[1], dpi_) - (static_cast<int>(client.right) - w0)));
  info.nMin = 0;
  // nMax is inclusive, hence the -1: 869 px of title column with 600 px in view ends at 868 - 600
  // + 1 = 269, the same limit as the clamp above.
  info.nMax = std::max(0, scaled(widths_[1], dpi_) - 1);
  info.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.right) - w0));
  info.nPos = left_px_;
  SetScrollInfo(window_, SB_HORZ, &info, TRUE);
}

void GridControl::scroll_to(int row) {
  const int visible = body_rows_visible();
  // Keeps the last page full: 100 rows with 12 visible allow a top row of at most 89.
  const int top = std::clamp(row, 1, std::max(1, shown_rows_ - visible + 1));
  if (top == top_row_) return;
  commit_edit();
  top_row_ = top;
  update_scroll_bars();
  InvalidateRect(window_, nullptr, FALSE);
}

void GridControl::set_current(int row) {
  row = std::clamp(row, 1, shown_rows_);
  commit_edit();
  // Collapses the selection to one row; key_down puts the old anchor back when Shift is held.
  current_row_ = anchor_row_ = row;
  const int visible = body_rows_visible();
  if (row < top_row_) scroll_to(row);
  if (row >= top_row_ + visible) scroll_to(row - visible + 1);
  InvalidateRect(window_, nullptr, FALSE);
}

void GridControl::scroll(int bar, int code) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  int pos = info.nPos;
  const int line = bar == SB_VERT ? 1 : scaled(6, dpi_);
  const int page = static_cast<int>(info.nPage);
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = info.nMin; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
  }
  if (bar == SB_VERT) {
    scroll_to(pos);
  } else {
    commit_edit();
    left_px_ = std::clamp(pos, 0, std::max(0, info.nMax - page + 1));
    update_scroll_bars();
    InvalidateRect(window_, nullptr, FALSE);
  }
}

void GridControl::set_dpi(UINT dpi, HFONT font) {
  commit_edit();
  dpi_ = dpi;
  font_ = font;
  // An offset in device pixels does not carry over to another dpi; widths_ stays at 96 dpi and
  // needs no change.
  left_px_ = 0;
  update_scroll_bars();
  InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK GridControl::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<GridControl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->grid_.set_observer([self](int col, int row) { self->changed(col, row); });
  }
  GridControl* self = from(window);
  // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet.
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // The observer captures self, so it is removed before the delete.
    self->grid_.set_observer(nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete self;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return self->handle(message, wparam, lparam);
}

}  // namespace tunaro_win32
