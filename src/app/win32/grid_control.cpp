#include "app/win32/grid_control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/win32/look.h"
#include "app/win32/wide_text.h"
#include "series/series_path.h"

namespace tunaro_win32 {
namespace {

// A series holds at most 99 files, so the write command takes no title past row 99.
constexpr int last_shown_row = series::last_number + 1;
// How close to a column's right edge a press starts a resize.
constexpr int grip = 3;
constexpr int text_indent = 2;

}  // namespace

GridControl::GridControl(toolkit::StringGrid& grid, HFONT font, UINT dpi)
    : grid_(grid),
      font_(font),
      dpi_(dpi),
      shown_rows_(std::max(grid.row_count() - 1, std::min(grid.last_row(), last_shown_row))) {}

GridControl* GridControl::create(toolkit::StringGrid& grid, HWND parent, int id, const RECT& place, HFONT font,
                                 UINT dpi) {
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
  return std::max(1, (static_cast<int>(client.bottom) - pitch()) / pitch());
}

void GridControl::changed(int col, int row) {
  if (col < 0 || row < 0 || col >= grid_.col_count() || row > last_shown_row) return;
  if (row > shown_rows_) {
    shown_rows_ = row;
    update_scroll_bars();
  }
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
  info.nMin = 0;
  info.nMax = std::max(0, scaled(widths_[1], dpi_) - 1);
  info.nPage = static_cast<UINT>(std::max(1, static_cast<int>(client.right) - w0));
  info.nPos = left_px_;
  SetScrollInfo(window_, SB_HORZ, &info, TRUE);
}

void GridControl::scroll_to(int row) {
  const int visible = body_rows_visible();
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

void GridControl::begin_edit() {
  if (editor_) return;
  editing_row_ = current_row_;
  RECT cell = cell_rect(1, editing_row_);
  editor_ = CreateWindowExW(0, L"EDIT", ShownText(grid_.cell(1, editing_row_)).text().c_str(),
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
  const auto bytes = ShownText(grid_.cell(1, editing_row_)).after_edit(window_text(editor));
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

void GridControl::set_dpi(UINT dpi, HFONT font) {
  commit_edit();
  dpi_ = dpi;
  font_ = font;
  left_px_ = 0;
  update_scroll_bars();
  InvalidateRect(window_, nullptr, TRUE);
}

void GridControl::paint(HDC target) {
  RECT client;
  GetClientRect(window_, &client);
  // Drawn off screen first, so scrolling does not flicker.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));

  const bool focused = GetFocus() == window_;
  const int first = std::min(current_row_, anchor_row_), last = std::max(current_row_, anchor_row_);
  HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old_pen = SelectObject(dc, line);
  const auto draw_cell = [&](int col, int row) {
    const RECT cell = cell_rect(col, row);
    RECT inside{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
    const bool fixed = col == 0 || row == 0;
    const bool selected = !fixed && row >= first && row <= last;
    FillRect(dc, &inside, GetSysColorBrush(fixed ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (fixed) {
      // The raised edge of a heading.
      DrawEdge(dc, &inside, BDR_RAISEDINNER, BF_RECT);
    }
    MoveToEx(dc, cell.right - 1, cell.top, nullptr);
    LineTo(dc, cell.right - 1, cell.bottom - 1);
    LineTo(dc, cell.left - 1, cell.bottom - 1);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text_area{inside.left + scaled(text_indent, dpi_), inside.top, inside.right, inside.bottom};
    const std::wstring text = ShownText(grid_.cell(col, row)).text();
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (selected && focused && row == current_row_) DrawFocusRect(dc, &inside);
  };

  const int visible = body_rows_visible() + 1;
  // The title column first, then the heading column over the part of it scrolled away.
  for (int row = top_row_; row <= std::min(shown_rows_, top_row_ + visible); ++row) draw_cell(1, row);
  draw_cell(1, 0);
  for (int row = top_row_; row <= std::min(shown_rows_, top_row_ + visible); ++row) draw_cell(0, row);
  draw_cell(0, 0);

  SelectObject(dc, old_pen);
  DeleteObject(line);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

LRESULT CALLBACK GridControl::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<GridControl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->grid_.set_observer([self](int col, int row) { self->changed(col, row); });
  }
  GridControl* self = from(window);
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    self->grid_.set_observer(nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete self;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return self->handle(message, wparam, lparam);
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
      !ShownText(self->grid_.cell(1, self->editing_row_)).after_edit(window_text(window))) {
    SetWindowTextW(window, old.c_str());
    SendMessageW(window, EM_SETSEL, start, end);
    MessageBeep(MB_OK);
  }
  return result;
}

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
    case WM_LBUTTONDBLCLK: {
      const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
      SetFocus(window_);
      const int edge = cell_rect(0, 0).right;
      if (x >= edge - grip && x <= edge + grip) {
        // Dragging the heading column's right edge widens it, as the title column's.
        dragging_ = true;
        SetCapture(window_);
        return 0;
      }
      if (y < pitch() || x < edge) return 0;
      const int row = top_row_ + y / pitch() - 1;
      if (row > shown_rows_) return 0;
      if (message == WM_LBUTTONDBLCLK) {
        set_current(row);
        begin_edit();
      } else if (wparam & MK_SHIFT) {
        current_row_ = row;
        InvalidateRect(window_, nullptr, FALSE);
      } else if (row == current_row_ && !editor_) {
        begin_edit();
      } else {
        set_current(row);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        widths_[0] = std::max(grip + 1, MulDiv(GET_X_LPARAM(lparam), 96, static_cast<int>(dpi_)));
        update_scroll_bars();
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_SETCURSOR: {
      POINT at;
      GetCursorPos(&at);
      ScreenToClient(window_, &at);
      const int edge = cell_rect(0, 0).right;
      if (LOWORD(lparam) == HTCLIENT && (dragging_ || (at.x >= edge - grip && at.x <= edge + grip))) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN: {
      const bool shift = GetKeyState(VK_SHIFT) < 0;
      int row = current_row_;
      switch (wparam) {
        case VK_UP: row -= 1; break;
        case VK_DOWN: row += 1; break;
        case VK_PRIOR: row -= body_rows_visible(); break;
        case VK_NEXT: row += body_rows_visible(); break;
        case VK_HOME: row = 1; break;
        case VK_END: row = shown_rows_; break;
        case VK_F2: begin_edit(); return 0;
        default: return 0;
      }
      const int anchor = anchor_row_;
      set_current(row);
      if (shift) {
        anchor_row_ = anchor;
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    }
    case WM_CHAR:
      // Typing into a title cell starts its editor with that character.
      if (wparam >= L' ' && wparam != 0x7f) {
        if (!editor_) {
          begin_edit();
          SetWindowTextW(editor_, L"");
        }
        SendMessageW(editor_, WM_CHAR, wparam, lparam);
      }
      return 0;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace tunaro_win32
