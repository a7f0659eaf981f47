// Drawing the grid: off screen first, the title column under the heading column.
#include "app/win32/grid_control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {

void GridControl::paint(HDC target) {
  RECT client;
  GetClientRect(window_, &client);
  // Drawn off screen first, so scrolling does not flicker.
  HDC dc = CreateCompatibleDC(target);
  // Made from target, not dc: a new memory DC holds a monochrome bitmap, and a bitmap compatible
  // with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  // WM_ERASEBKGND is answered without erasing, so this fill is what clears the area no cell
  // covers.
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));

  const bool focused = GetFocus() == window_;
  // The range may run either way: anchor 7 and current row 4 highlight rows 4 to 7, with the focus
  // rectangle on row 4.
  const int first = std::min(current_row_, anchor_row_), last = std::max(current_row_, anchor_row_);
  HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old_pen = SelectObject(dc, line);
  const auto draw_cell = [&](int col, int row) {
    const RECT cell = cell_rect(col, row);
    // Leaves the cell's last pixel column and row to the grid line drawn below.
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
    // LineTo leaves out its end point, so ending at left - 1 still colours the pixel at left.
    LineTo(dc, cell.left - 1, cell.bottom - 1);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text_area{inside.left + scaled(text_indent, dpi_), inside.top, inside.right, inside.bottom};
    const std::wstring text = shown_text(grid_.cell(col, row));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (selected && focused && row == current_row_) DrawFocusRect(dc, &inside);
  };

  // Goes past the full rows so that a partly visible one at the bottom is drawn too.
  const int visible = body_rows_visible() + 1;
  // The title column first, then the heading column over the part of it scrolled away.
  for (int row = top_row_; row <= std::min(grid_.shown_rows(), top_row_ + visible); ++row) draw_cell(1, row);
  draw_cell(1, 0);
  for (int row = top_row_; row <= std::min(grid_.shown_rows(), top_row_ + visible); ++row) draw_cell(0, row);
  draw_cell(0, 0);

  SelectObject(dc, old_pen);
  DeleteObject(line);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a DC, so the old objects go back
  // first.
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace tunaro_win32
