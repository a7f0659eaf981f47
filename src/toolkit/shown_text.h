#pragma once
// Shift-JIS control texts as a widget shows them (UTF-16, as Qt and Win32 both hold text) and
// back after the user edits them, with the one rule for what a one-line field may hold.
// Both views convert through here, so a field behaves the same on Linux and on Windows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Each character is decoded on its own, so one with no Unicode form (0x80, 0xFD-0xFF,
// unassigned pairs, a lead byte standing last) shows as U+FFFD while its bytes stay known.
class ShownText {
 public:
  explicit ShownText(std::string_view sjis = {});

  const std::u16string& text() const { return text_; }
  // How many characters show as U+FFFD.
  int replacements() const { return replacements_; }

  // The Shift-JIS bytes for what the user left in the widget. Only the span the user changed
  // is converted; the characters before and after it keep their exact bytes, U+FFFD ones
  // included. nullopt when the changed span may not be held (may_hold with no U+FFFD).
  // A view shows ShownText(result).text() afterwards: a character that converts one way
  // only (U+00A5 becomes 0x5C, "\") then shows as it is stored.
  std::optional<std::string> after_edit(std::u16string_view edited) const;

 private:
  std::string bytes_;
  std::u16string text_;
  // bytes_ offset at each UTF-16 position of text_ (and one past the end); -1 inside a character.
  std::vector<long> offsets_;
  int replacements_ = 0;
};

// Whether a one-line field may hold text, typed or pasted: every character has a Shift-JIS
// form; no control character (below U+0020, or U+007F), as a pasted line break or NUL would
// reach the tag and the file names; no unpaired surrogate; U+FFFD at most kept_replacements
// times, the undecodable characters the field showed already.
bool may_hold(std::u16string_view text, int kept_replacements = 0);

}  // namespace toolkit
