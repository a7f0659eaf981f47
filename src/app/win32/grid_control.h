#pragma once
// The tune grid: a small Win32 grid control over a toolkit::StringGrid. Row 0 and column 0
// are fixed headings that stay put while the body scrolls; title cells are edited in place.
// Defined by idea: grid_control.cpp (creation, geometry, scrolling), grid_control_paint.cpp,
// grid_control_input.cpp (mouse and keys) and grid_control_edit.cpp (the cell editor).

#include <windows.h>

#include "toolkit/string_grid.h"

namespace tunaro_win32 {

class GridControl {
 public:
  static constexpr const wchar_t* class_name = L"TunaroGrid";
  static constexpr int row_height = 15;  // at 96 dpi, the grid line included
  static constexpr int fixed_column_width = 40;
  static constexpr int title_column_width = 869;
  static constexpr int text_indent = 2;  // at 96 dpi, from a cell's left edge

  // Creates the control as a child of parent; it lives until that window is destroyed.
  static GridControl* create(toolkit::StringGrid& grid, HWND parent, int id, const RECT& place, HFONT font, UINT dpi);
  static GridControl* from(HWND window);

  HWND window() const { return window_; }
  HWND editor() const { return editor_; }
  // Rows below the heading row that can be scrolled to (toolkit::StringGrid::shown_rows).
  int shown_rows() const { return shown_rows_; }
  int top_row() const { return top_row_; }
  int current_row() const { return current_row_; }
  int column_width(int col) const { return widths_[col]; }
  // The cell's rectangle in client coordinates as drawn now (it may lie outside the client area).
  RECT cell_rect(int col, int row) const;

  void set_current(int row);
  void scroll_to(int row);
  // Opens the editor on the current title cell.
  void begin_edit();
  // Puts the editor's text into the cell and closes it; nothing when no editor is open.
  void commit_edit();
  void set_dpi(UINT dpi, HFONT font);

 private:
  GridControl(toolkit::StringGrid& grid, HFONT font, UINT dpi);
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK editor_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                           DWORD_PTR self);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void changed(int col, int row);
  // grid_control_paint.cpp
  void paint(HDC dc);
  // grid_control_input.cpp
  void press(int x, int y, bool double_click, bool shift);
  void drag_to(int x);
  // The column whose right edge is at x (the heading column's first), -1 for none.
  int edge_at(int x) const;
  bool over_edge() const;  // the pointer is over a column's right edge, or dragging one
  void key_down(UINT key);
  void typed(wchar_t c, LPARAM lparam);
  void update_scroll_bars();
  void scroll(int bar, int code);
  int body_rows_visible() const;
  int pitch() const;
  void cancel_edit();

  toolkit::StringGrid& grid_;
  HWND window_ = nullptr;
  HWND editor_ = nullptr;
  HFONT font_;
  UINT dpi_;
  int widths_[2] = {fixed_column_width, title_column_width};  // at 96 dpi
  int shown_rows_;  // what grid_ said when last asked: a change beyond it grows the scroll range
  int top_row_ = 1;    // first body row shown
  int left_px_ = 0;    // horizontal scroll of the title column, in device pixels
  int current_row_ = 1;
  int anchor_row_ = 1;  // the other end of a selected range of title cells
  int editing_row_ = 0;
  int dragging_ = -1;  // the column whose right edge is being dragged
};

}  // namespace tunaro_win32
