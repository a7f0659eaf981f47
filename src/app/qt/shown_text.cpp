/*
 * Turns Shift-JIS bytes into text for a widget and an edit of that text back into bytes. The
 * constructor builds the text together with a table of the byte offset at each UTF-16 position,
 * and after_edit uses that table to cut the untouched head and tail out of the original bytes. The
 * validator shares no state with this; it relies on the replacement count it was given.
 */
#include "app/qt/shown_text.h"

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"

namespace tunaro_qt {
namespace {

constexpr char16_t replacement = u'\uFFFD';

}  // namespace

ShownText::ShownText(std::string_view sjis) : bytes_(sjis) {
  std::vector<std::size_t> starts;
  sjis::for_each_char(sjis, [&](std::size_t pos, std::size_t) { starts.push_back(pos); });
  // With the end added, character i spans starts[i] to starts[i + 1], the last one included.
  starts.push_back(sjis.size());

  // Most texts decode whole, one UTF-16 unit a character; decode one by one otherwise.
  if (const auto whole = sjis::to_utf8(sjis)) {
    const QString text = QString::fromUtf8(whole->data(), static_cast<qsizetype>(whole->size()));
    if (static_cast<std::size_t>(text.size()) + 1 == starts.size()) {
      text_ = text;
      offsets_.assign(starts.begin(), starts.end());
      return;
    }
  }
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    offsets_.push_back(static_cast<long>(starts[i]));
    const auto one = sjis::to_utf8(sjis.substr(starts[i], starts[i + 1] - starts[i]));
    QString piece = one ? QString::fromUtf8(one->data(), static_cast<qsizetype>(one->size())) : QString();
    if (piece.isEmpty()) {
      piece = QString(QChar(replacement));
      ++replacements_;
    }
    text_ += piece;
    // A piece of two UTF-16 units that starts at byte 4 gives the offsets 4, -1.
    offsets_.insert(offsets_.end(), static_cast<std::size_t>(piece.size() - 1), -1);
  }
  offsets_.push_back(static_cast<long>(sjis.size()));
}

std::optional<std::string> ShownText::after_edit(const QString& edited) const {
  const qsizetype old_size = text_.size(), new_size = edited.size();
  // A prefix that ends inside a character is shortened to that character's start, as only there is
  // a byte offset known.
  qsizetype prefix = 0;
  while (prefix < old_size && prefix < new_size && text_[prefix] == edited[prefix]) ++prefix;
  while (offsets_[static_cast<std::size_t>(prefix)] < 0) --prefix;
  // Capped by what the prefix left over: "aa" edited to "aaa" gives prefix 2, suffix 0 and changed
  // "a". Uncapped, the suffix would be 2 and the changed length -1.
  qsizetype suffix = 0;
  while (suffix < old_size - prefix && suffix < new_size - prefix &&
         text_[old_size - 1 - suffix] == edited[new_size - 1 - suffix])
    ++suffix;
  while (offsets_[static_cast<std::size_t>(old_size - suffix)] < 0) --suffix;

  const QString changed = edited.mid(prefix, new_size - prefix - suffix);
  if (changed.contains(QChar(replacement))) return std::nullopt;
  const QByteArray utf8 = changed.toUtf8();
  const auto middle = sjis::from_utf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!middle) return std::nullopt;
  const auto head = static_cast<std::size_t>(offsets_[static_cast<std::size_t>(prefix)]);
  const auto tail = static_cast<std::size_t>(offsets_[static_cast<std::size_t>(old_size - suffix)]);
  return bytes_.substr(0, head) + *middle + bytes_.substr(tail);
}

QValidator::State SjisValidator::validate(QString& input, int& /*pos*/) const {
  if (input.count(QChar(replacement)) > allowed_replacements_) return Invalid;
  QString rest = input;
  rest.remove(QChar(replacement));
  // A one-line field holds no control characters: a pasted line break or NUL would
  // reach the tag and the file names.
  for (const QChar c : rest)
    if (c.unicode() < 0x20) return Invalid;
  // toUtf8 would put something else in place of an unpaired surrogate, and the check below would
  // then judge a different text.
  if (!QStringView(rest).isValidUtf16()) return Invalid;
  const QByteArray utf8 = rest.toUtf8();
  return sjis::representable(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))) ? Acceptable
                                                                                                          : Invalid;
}

}  // namespace tunaro_qt
