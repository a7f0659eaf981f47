// The form as the table describes it: every control where and as the table says, the Tab
// walk, the fixed window, the two lists and the fonts.
#include <map>
#include <string>
#include <vector>

#include "window_behaviour/behaviours.h"

namespace window_behaviour {
namespace {

void controls_stand_where_the_form_table_puts_them(ViewDriver& view) {
  using enum app::ControlKind;
  for (const app::FormControl& control : app::form_controls()) {
    WB_SCOPE(control.name);
    WB_REQUIRE(view.has(control.name));
    WB_CHECK(view.drawn_as(control.name, control.kind));
    WB_CHECK_EQ(view.parent_of(control.name), std::string(control.parent));
    WB_CHECK_EQ(view.place(control.name),
                (Place{control.at.left, control.at.top, control.at.width, control.at.height}));
    const std::optional<Font> font = view.font(control.name);
    if (font || control.kind != panel) WB_CHECK_EQ(font, std::optional(Font{control.font, 12}));
    if (control.kind == label || control.kind == ruler || control.kind == group_box ||
        control.kind == picture_button)
      WB_CHECK_EQ(view.text(control.name), std::string(control.caption));
    if (control.kind == label || control.kind == ruler)
      WB_CHECK_EQ(view.aligned_right(control.name), control.align == app::Align::right);
    if (control.edit) WB_CHECK_EQ(view.read_only(control.name), (view.form().*control.edit).read_only());
    WB_CHECK_EQ(view.tab_stop(control.name), control.tab != 0);
  }
}

void tab_walks_the_stops_of_the_form_table(ViewDriver& view) {
  std::map<int, std::string> stops;
  for (const app::FormControl& control : app::form_controls())
    if (control.tab) stops[control.tab] = control.name;
  std::vector<std::string> expected;
  for (const auto& [tab, name] : stops) expected.push_back(name);
  expected.push_back(expected.front());

  view.focus(expected.front().c_str());
  std::vector<std::string> walked{view.focused()};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    view.press("Tab");
    walked.push_back(view.focused());
  }
  WB_CHECK_EQ(walked, expected);
}

// A click on a picture button leaves the focus, and a title being edited, where they are.
void picture_buttons_take_no_focus(ViewDriver& view) {
  for (const app::FormControl& control : app::form_controls()) {
    if (control.kind != app::ControlKind::picture_button) continue;
    WB_SCOPE(control.name);
    view.focus("edtArtist");
    view.offer_focus(control.name);
    WB_CHECK_EQ(view.focused(), std::string("edtArtist"));
  }
}

void window_has_a_fixed_size(ViewDriver& view) {
  WB_CHECK_EQ(view.title(), std::string(app::form_window.title));
  WB_CHECK_EQ(view.client_area(), (Place{0, 0, app::form_window.at.width, app::form_window.at.height}));
  WB_CHECK(!view.can_resize());
  WB_CHECK(!view.can_maximise());
  WB_CHECK(view.can_minimise());
  WB_CHECK(view.has_system_menu());
  WB_CHECK(view.minimise());
}

void lists_hold_the_genres_and_the_rename_modes(ViewDriver& view) {
  const std::vector<std::string> genres = view.items("cmbGenre");
  WB_REQUIRE(genres.size() == 256);
  WB_CHECK_EQ(genres[0], std::string("0:Blues"));
  WB_CHECK_EQ(genres[146], std::string("146:Jpop"));
  WB_CHECK_EQ(genres[255], std::string("255:"));
  WB_CHECK_EQ(view.current_index("cmbGenre"), 146);
  WB_CHECK_EQ(view.items("cmbRename"), (std::vector<std::string>{"変換しない", "(artist)曲名.mp3", "(album)曲名.mp3",
                                                                 "(album-01)曲名.mp3"}));
  WB_CHECK_EQ(view.current_index("cmbRename"), 0);

  // The user's choice lands in the model; a handler's choice shows.
  view.focus("cmbGenre");
  view.press("Down");
  WB_CHECK_EQ(view.form().cmbGenre.item_index(), 147);
  view.focus("cmbRename");
  view.press("Down");
  view.press("Down");
  WB_CHECK_EQ(view.form().cmbRename.item_index(), 2);
  view.form().cmbRename.set_item_index(3);
  WB_CHECK_EQ(view.current_index("cmbRename"), 3);
  WB_CHECK_EQ(view.text("cmbRename"), std::string("(album-01)曲名.mp3"));
}

// The fixed-pitch font keeps the ruler over the fields' cells: 6 px a byte of Shift-JIS.
void fixed_pitch_font_gives_every_byte_six_pixels(ViewDriver& view) {
  for (const auto& [text, width] : std::vector<std::pair<std::string, int>>{
           {"A", 6}, {"ｱ", 6}, {"漢", 12}, {"Ωя─①", 48}, {"漢aｱ字bｶﾞ", 54}}) {
    WB_SCOPE(text);
    WB_CHECK_EQ(view.text_width("edtArtist", text), width);
  }
  WB_CHECK_EQ(view.text_width("Label7", view.text("Label7")), 204);
  // The captions' font is proportional.
  WB_CHECK(view.text_width("Label2", "iiii") != view.text_width("Label2", "WWWW"));
}

// The ruler's marks stand over the cells of the fixed-pitch fields, whatever mix of half-width
// and full-width characters (kana, kanji, Greek, Cyrillic, line drawing, NEC specials) comes
// before them.
void ruler_marks_stand_over_the_cells_of_the_fields(ViewDriver& view) {
  const std::vector<int> ruler = view.marks_drawn("Label7", view.text("Label7"));
  WB_CHECK_EQ(ruler.size(), std::size_t{7});
  for (const char* field : {"edtArtist", "edtAlbum", "edtGenre"}) {
    WB_SCOPE(field);
    WB_CHECK_EQ(view.marks_drawn(field, "+ｱあ+漢字+aｲあ+Ωя+─ｳb+①・+"), ruler);
  }
}

const Behaviour group[] = {
    {"controls_stand_where_the_form_table_puts_them", controls_stand_where_the_form_table_puts_them},
    {"tab_walks_the_stops_of_the_form_table", tab_walks_the_stops_of_the_form_table},
    {"picture_buttons_take_no_focus", picture_buttons_take_no_focus},
    {"window_has_a_fixed_size", window_has_a_fixed_size},
    {"lists_hold_the_genres_and_the_rename_modes", lists_hold_the_genres_and_the_rename_modes},
    {"fixed_pitch_font_gives_every_byte_six_pixels", fixed_pitch_font_gives_every_byte_six_pixels},
    {"ruler_marks_stand_over_the_cells_of_the_fields", ruler_marks_stand_over_the_cells_of_the_fields},
};

}  // namespace

std::span<const Behaviour> form_behaviours() { return group; }

}  // namespace window_behaviour
