// Shift-JIS shown in a field and taken back after an edit, as both views do it: undecodable
// bytes survive edits elsewhere, and a field holds only what has a Shift-JIS form.
#include "toolkit/shown_text.h"

#include <gtest/gtest.h>

#include "sjis/encoding.h"
#include "sjis/utf16.h"

namespace {

using toolkit::ShownText;

// Only for literals known to have a Shift-JIS form: value() is taken without a check.
std::string sjis_of(const char* utf8) { return sjis::from_utf8(utf8).value(); }
std::u16string u16(const char* utf8) { return sjis::utf8_to_utf16_lossy(utf8); }

struct Shown {
  const char* name;
  std::string bytes;
  std::u16string shown;
  // How many U+FFFD the shown text has, not how many bytes they hide: "\xFD\x41" is two bytes
  // behind one U+FFFD, "\xA0" one byte behind one.
  int replacements;
};

TEST(ShownText, ShowsEachCharacterAndGivesBackItsBytes) {
  const Shown table[] = {
      {"empty", "", u"", 0},
      {"mixed", sjis_of("Aｱあ漢①"), u"Aｱあ漢①", 0},
      {"0x80 takes the next byte", "a\x80zb", u"a\uFFFDb", 1},
      {"0xA0", "a\xA0z", u"a\uFFFDz", 1},
      {"0xFD pair", "\xFD\x41" "b", u"\uFFFDb", 1},
      {"unassigned pair", "\x85\x40", u"\uFFFD", 1},
      {"lead byte last", "x\x82", u"x\uFFFD", 1},
  };
  for (const Shown& row : table) {
    SCOPED_TRACE(row.name);
    const ShownText text(row.bytes);
    EXPECT_EQ(text.text(), row.shown);
    EXPECT_EQ(text.replacements(), row.replacements);
    // An unedited text must give back the exact bytes. U+FFFD alone cannot tell 0xA0 from 0x85
    // 0x40, so they have to come from the original.
    EXPECT_EQ(text.after_edit(row.shown), row.bytes);
  }
}

struct Edit {
  const char* name;
  std::string before;
  std::u16string edited;
  std::optional<std::string> after;  // nullopt: the edit is refused
};

TEST(ShownText, AnEditChangesOnlyTheEditedSpan) {
  // Six bytes shown as five characters, 0xFD 0x40 being one of them. The literal is split because
  // B and C are hex digits and would otherwise join the escape before them.
  const std::string bad = "A\xA0" "B\xFD\x40" "C";  // shows A?B?C
  // "delete one" drops the second U+FFFD, so 0xFD and 0x40 go together while 0xA0 stays. In
  // "repeated letters" the unchanged start and end could both claim the same "aa"; the result must
  // still be three letters. "a new U+FFFD" has two where the original accounts for one.
  const Edit table[] = {
      {"append", bad, u"A\uFFFDB\uFFFDCあ", bad + sjis_of("あ")},
      {"insert between", bad, u"A\uFFFDxB\uFFFDC", "A\xA0" "xB\xFD\x40" "C"},
      {"delete one", bad, u"A\uFFFDBC", "A\xA0" "BC"},
      {"replace all", bad, u"漢", sjis_of("漢")},
      {"yen converts one way", "a", u"a\u00A5", "a\\"},
      {"repeated letters", "aa", u"aaa", "aaa"},
      {"no Shift-JIS form", "a\xA0", u"a\uFFFD한", std::nullopt},
      {"a new U+FFFD", "a\xA0", u"\uFFFDa\uFFFD", std::nullopt},
      {"line break", "ab", u"a\nb", std::nullopt},
      {"DEL", "ab", u"a\x7f" "b", std::nullopt},
      {"unpaired surrogate", "ab", std::u16string(u"a") + char16_t(0xD800) + u"b", std::nullopt},
  };
  for (const Edit& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ShownText(row.before).after_edit(row.edited), row.after);
  }
}

struct Held {
  const char* name;
  std::u16string text;
  int kept;
  bool held;
};

TEST(ShownText, AFieldHoldsOnlyWhatHasAShiftJisForm) {
  const Held table[] = {
      {"japanese, Greek, Cyrillic, NEC specials", u"ｱあ漢字Ωя①", 0, true},
      {"hangul", u"a한", 0, false},
      {"accent", u"é", 0, false},
      {"emoji", u16("😀"), 0, false},
      {"line break", u"a\nb", 0, false},
      {"tab", u"a\tb", 0, false},
      {"DEL", u"a\x7f", 0, false},
      {"kept replacement", u"\uFFFDa", 1, true},
      {"new replacement", u"\uFFFD\uFFFD", 1, false},
  };
  for (const Held& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(toolkit::may_hold(row.text, row.kept), row.held);
  }
}

}  // namespace
