/*
 * Decodes Shift-JIS to UTF-16 while recording the byte each position came from, so that an edit of
 * the shown text can be put back into the bytes. The constructor builds text and offsets together;
 * after_edit uses them to find the changed span, has may_hold judge that span alone, and splices
 * its conversion between the untouched bytes. The object itself keeps describing the text before
 * the edit.
 */
#include "toolkit/shown_text.h"

#include <algorithm>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"
#include "sjis/utf16.h"

namespace toolkit {
namespace {

constexpr char16_t replacement = u'\uFFFD';

bool is_high(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool may_hold(std::u16string_view text, int kept_replacements) {
  int replacements = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < u' ' || c == u'\x7f') return false;
    if (c == replacement && ++replacements > kept_replacements) return false;
    if (is_high(c) && i + 1 < text.size() && is_low(text[i + 1])) {
      ++i;
    } else if (is_high(c) || is_low(c)) {
      return false;
    }
  }
  std::u16string rest(text);
  // U+FFFD has no Shift-JIS form, so those within the limit are taken out before the check, which
  // would refuse them.
  std::erase(rest, replacement);
  return sjis::representable(sjis::utf16_to_utf8_lossy(rest));
}

ShownText::ShownText(std::string_view sjis) : bytes_(sjis) {
  // Most texts decode whole, one UTF-16 unit a character: one conversion instead of one a
  // character, as the grid converts every cell it paints.
  std::vector<long> starts;
  sjis::for_each_char(bytes_, [&](std::size_t pos, std::size_t) { starts.push_back(static_cast<long>(pos)); });
  if (const auto whole = sjis::to_utf8(bytes_)) {
    std::u16string text = sjis::utf8_to_utf16_lossy(*whole);
    if (text.size() == starts.size() && text.find(replacement) == std::u16string::npos) {
      text_ = std::move(text);
      offsets_ = std::move(starts);
      offsets_.push_back(static_cast<long>(bytes_.size()));
      return;
    }
  }
  sjis::for_each_char(bytes_, [&](std::size_t pos, std::size_t len) {
    const auto utf8 = sjis::to_utf8(std::string_view(bytes_).substr(pos, len));
    std::u16string shown = utf8 ? sjis::utf8_to_utf16_lossy(*utf8) : std::u16string();
    if (shown.empty()) {
      shown = std::u16string(1, replacement);
      ++replacements_;
    }
    // Later units of one character get -1, so an edit is never cut there.
    for (std::size_t i = 0; i < shown.size(); ++i) offsets_.push_back(i == 0 ? static_cast<long>(pos) : -1);
    text_ += shown;
  });
  // after_edit reads this extra entry when the tail is empty.
  offsets_.push_back(static_cast<long>(bytes_.size()));
}

std::optional<std::string> ShownText::after_edit(std::u16string_view edited) const {
  // The unchanged head and tail, cut back to whole characters of the old text.
  std::size_t head = 0;
  const std::size_t most = std::min(text_.size(), edited.size());
  while (head < most && text_[head] == edited[head]) ++head;
  while (head > 0 && offsets_[head] < 0) --head;
  // The limit most - head keeps head and tail from overlapping: "aa" edited to "aaa" gives head 2,
  // tail 0 and the middle "a".
  std::size_t tail = 0;
  while (tail < most - head && text_[text_.size() - 1 - tail] == edited[edited.size() - 1 - tail]) ++tail;
  while (tail > 0 && offsets_[text_.size() - tail] < 0) --tail;

  const std::u16string_view middle = edited.substr(head, edited.size() - head - tail);
  if (!may_hold(middle)) return std::nullopt;
  const auto converted = sjis::from_utf8(sjis::utf16_to_utf8_lossy(middle));
  if (!converted) return std::nullopt;
  const auto from = static_cast<std::size_t>(offsets_[head]);
  const auto to = static_cast<std::size_t>(offsets_[text_.size() - tail]);
  // For bytes 41 80 42 with the last character changed to "C", from is 2 and to is 3, giving 41 80
  // 43.
  return bytes_.substr(0, from) + *converted + bytes_.substr(to);
}

}  // namespace toolkit
