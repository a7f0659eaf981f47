// The tune grid: its shape, rows past the layout's 29, titles edited in place, a title being
// edited taken before a handler reads it, and titles pasted from the clipboard and undone.
#include <string>

#include "sjis/encoding.h"
#include "window_behaviour/behaviours.h"

namespace window_behaviour {
namespace {

std::string sjis_of(const char* utf8) { return sjis::from_utf8(utf8).value(); }

// The editor of the current title cell, opened with F2; false when none opened.
bool edit_current(ViewDriver& view) {
  view.press("F2");
  return view.grid_editor_text().has_value();
}

void grid_shows_what_is_written_and_rows_past_the_layout(ViewDriver& view) {
  toolkit::StringGrid& cells = view.form().StringGrid1;
  WB_CHECK_EQ(view.grid_shown_rows(), 29);
  WB_CHECK_EQ(view.grid_row_height(1), 15);
  WB_CHECK_EQ(view.grid_row_height(29), 15);
  WB_CHECK_EQ(view.grid_column_width(0), 40);
  WB_CHECK_EQ(view.grid_column_width(1), 869);

  // Handler writes show at once: in the headings and in the body.
  cells.set_cell(1, 0, "----+");
  cells.set_cell(0, 2, "2");
  cells.set_cell(1, 2, sjis_of("曲名ﾀｲﾄﾙ"));
  WB_CHECK_EQ(view.grid_cell(1, 0), std::string("----+"));
  WB_CHECK_EQ(view.grid_cell(0, 2), std::string("2"));
  WB_CHECK_EQ(view.grid_cell(1, 2), std::string("曲名ﾀｲﾄﾙ"));

  // Rows past 29 show as they are written, up to row 99; past it they are kept and read back.
  cells.set_cell(1, 30, sjis_of("三十"));
  WB_CHECK_EQ(view.grid_shown_rows(), 30);
  WB_CHECK_EQ(view.grid_cell(1, 30), std::string("三十"));
  cells.set_cell(0, 45, "45");
  WB_CHECK_EQ(view.grid_shown_rows(), 45);
  WB_CHECK_EQ(view.grid_cell(0, 45), std::string("45"));
  WB_CHECK_EQ(view.grid_row_height(45), 15);
  cells.set_cell(1, 100, "past the last file");
  WB_CHECK_EQ(view.grid_shown_rows(), 45);
  WB_CHECK_EQ(cells.cell(1, 100), std::string("past the last file"));
  cells.set_cell(1, 99, "99");
  WB_CHECK_EQ(view.grid_shown_rows(), 99);
  WB_CHECK_EQ(view.grid_cell(1, 99), std::string("99"));
  WB_CHECK_EQ(cells.row_count(), 30);

  // The Down key walks to the last row and the grid scrolls with it.
  view.focus("StringGrid1");
  view.grid_set_current(1);
  for (int i = 0; i < 98; ++i) view.press("Down");
  WB_CHECK_EQ(view.grid_current_row(), 99);
  WB_CHECK(view.grid_row_in_sight(99));

  // The heading column widens by dragging its edge.
  view.drag_column_edge(0, 22);
  WB_CHECK_EQ(view.grid_column_width(0), 62);
}

void title_cells_are_edited_in_place(ViewDriver& view) {
  toolkit::StringGrid& cells = view.form().StringGrid1;
  cells.set_cell(1, 3, "old");
  view.focus("StringGrid1");
  view.grid_set_current(3);
  WB_REQUIRE(edit_current(view));
  WB_CHECK_EQ(view.grid_editor_text(), std::optional<std::string>("old"));
  WB_CHECK_EQ(view.focused(), std::string("StringGrid1"));
  view.type("曲ｱ");  // the editor opens with its text selected
  view.type("한");
  WB_CHECK_EQ(view.grid_editor_text(), std::optional<std::string>("曲ｱ"));
  view.press("Return");
  view.wait_until([&] { return cells.cell(1, 3) == sjis_of("曲ｱ"); });
  WB_CHECK_EQ(cells.cell(1, 3), sjis_of("曲ｱ"));
  WB_CHECK_EQ(view.grid_editor_text(), std::optional<std::string>());

  // A character typed on a cell starts its editor with it.
  view.grid_set_current(4);
  view.type("x");
  WB_CHECK_EQ(view.grid_editor_text(), std::optional<std::string>("x"));
}

// A button does not take the focus from a cell being edited: its text reaches the grid before
// the handler reads it.
void a_title_being_edited_is_taken_before_a_handler_runs(ViewDriver& view) {
  toolkit::StringGrid& cells = view.form().StringGrid1;
  cells.set_cell(1, 1, "old");
  view.focus("StringGrid1");
  view.grid_set_current(1);
  WB_REQUIRE(edit_current(view));
  view.type("new");
  WB_CHECK_EQ(cells.cell(1, 1), std::string("old"));
  std::string seen_by_handler;
  WB_CHECK(view.with_modals([&] { view.click("sbtnHelp"); },
                            {[&](Modal& about) {
                              seen_by_handler = cells.cell(1, 1);
                              about.press_ok();
                            }}));
  WB_CHECK_EQ(seen_by_handler, std::string("new"));
}

// Ctrl+V on the grid, while no cell is edited, pastes titles from the current row down;
// Ctrl+Z puts the grid back. In a cell's editor they are the editor's own.
void titles_pasted_on_the_grid_and_undone(ViewDriver& view) {
  toolkit::StringGrid& cells = view.form().StringGrid1;
  cells.set_cell(1, 1, "kept");
  view.set_clipboard("1. Ｏｎｅ\n\n2. 曲\n");
  view.focus("StringGrid1");
  view.grid_set_current(2);
  view.press("Ctrl+V");
  WB_CHECK_EQ(cells.cell(1, 1), std::string("kept"));
  WB_CHECK_EQ(cells.cell(1, 2), std::string("One"));
  WB_CHECK_EQ(cells.cell(1, 3), sjis_of("曲"));
  WB_CHECK_EQ(view.form().edtAsxNum.text(), std::string("3"));
  WB_CHECK_EQ(view.grid_cell(1, 3), std::string("曲"));

  view.press("Ctrl+Z");
  WB_CHECK_EQ(cells.cell(1, 2), std::string());
  WB_CHECK_EQ(cells.cell(1, 3), std::string());
  WB_CHECK_EQ(view.form().edtAsxNum.text(), std::string());

  WB_REQUIRE(edit_current(view));
  view.set_clipboard("Pasted");
  view.press("Ctrl+V");
  WB_CHECK_EQ(view.grid_editor_text(), std::optional<std::string>("Pasted"));
  WB_CHECK_EQ(cells.cell(1, 3), std::string());
  WB_CHECK_EQ(view.form().edtAsxNum.text(), std::string());
}

const Behaviour group[] = {
    {"grid_shows_what_is_written_and_rows_past_the_layout", grid_shows_what_is_written_and_rows_past_the_layout},
    {"title_cells_are_edited_in_place", title_cells_are_edited_in_place},
    {"a_title_being_edited_is_taken_before_a_handler_runs", a_title_being_edited_is_taken_before_a_handler_runs},
    {"titles_pasted_on_the_grid_and_undone", titles_pasted_on_the_grid_and_undone},
};

}  // namespace

std::span<const Behaviour> grid_behaviours() { return group; }

}  // namespace window_behaviour
