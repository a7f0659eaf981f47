// The edit fields bound both ways: what the user types reaches the model as Shift-JIS, what
// has no Shift-JIS form is refused, and a handler's write shows at once.
#include <string>
#include <vector>

#include "sjis/encoding.h"
#include "window_behaviour/behaviours.h"

namespace window_behaviour {
namespace {

std::string sjis_of(const char* utf8) { return sjis::from_utf8(utf8).value(); }

void typed_text_reaches_the_model(ViewDriver& view) {
  const toolkit::Edit& artist = view.form().edtArtist;
  view.focus("edtArtist");
  view.type("漢字かな");
  view.type("ｱ");
  WB_CHECK_EQ(artist.text(), sjis_of("漢字かなｱ"));

  // No Shift-JIS form: refused at the keyboard, from the input method and on paste.
  view.type("é");
  view.type("한");
  view.paste("edtArtist", "x😀");
  view.paste("edtArtist", "\uFFFD");
  WB_CHECK_EQ(view.text("edtArtist"), std::string("漢字かなｱ"));
  WB_CHECK_EQ(artist.text(), sjis_of("漢字かなｱ"));
  view.paste("edtArtist", "Ω①");
  WB_CHECK_EQ(artist.text(), sjis_of("漢字かなｱΩ①"));
}

// A character that converts one way only shows as what was stored.
void a_character_stored_another_way_shows_as_stored(ViewDriver& view) {
  struct Case {
    const char* typed;
    std::string stored;
    const char* shown;
  };
  for (const Case& c : {Case{"\u301C", "\x81\x60", "\uFF5E"}, Case{"\u00A5", "\\", "\\"}}) {
    WB_SCOPE(std::string("typed ") + c.typed);
    view.form().edtArtist.set_text("A");
    view.focus("edtArtist");
    view.set_cursor("edtArtist", 1);
    view.type(c.typed);
    WB_CHECK_EQ(view.form().edtArtist.text(), "A" + c.stored);
    WB_CHECK_EQ(view.text("edtArtist"), std::string("A") + c.shown);
  }
}

void a_handlers_write_shows_at_once(ViewDriver& view) {
  TfrmMain& form = view.form();
  form.edtAlbum.set_text(sjis_of("①ｱﾙﾊﾞﾑ"));
  WB_CHECK_EQ(view.text("edtAlbum"), std::string("①ｱﾙﾊﾞﾑ"));
  form.edtAsxNum.set_text("12");
  WB_CHECK_EQ(view.text("edtAsxNum"), std::string("12"));
  // Paths are shown in the file system's encoding, UTF-8 here and there.
  form.edtASX.set_text("/tmp/音楽/曲.asx");
  WB_CHECK_EQ(view.text("edtASX"), std::string("/tmp/音楽/曲.asx"));

  // Bytes with no Unicode form show as U+FFFD and are kept while the rest is edited.
  form.edtArtist.set_text(std::string("A\xA0") + "B" + "\xFD\x40");
  WB_CHECK_EQ(view.text("edtArtist"), std::string("A\uFFFDB\uFFFD"));
  view.focus("edtArtist");
  view.set_cursor("edtArtist", 1);
  view.press("Backspace");
  view.press("End");
  view.type("c");
  WB_CHECK_EQ(form.edtArtist.text(), std::string("\xA0") + "B" + "\xFD\x40" + "c");
}

const Behaviour group[] = {
    {"typed_text_reaches_the_model", typed_text_reaches_the_model},
    {"a_character_stored_another_way_shows_as_stored", a_character_stored_another_way_shows_as_stored},
    {"a_handlers_write_shows_at_once", a_handlers_write_shows_at_once},
};

}  // namespace

std::span<const Behaviour> field_behaviours() { return group; }

}  // namespace window_behaviour
