#pragma once
// The toolkit's rule for what a field may hold (toolkit::may_hold), as Qt asks for it.

#include <QString>
#include <QValidator>

#include "toolkit/shown_text.h"

namespace tunaro_qt {

// Shift-JIS bytes as a widget shows them.
inline QString shown(std::string_view sjis) { return QString::fromStdU16String(toolkit::ShownText(sjis).text()); }

// Refuses typed or pasted text that a field may not hold. U+FFFD passes only as often as the
// shown text already held it.
class SjisValidator : public QValidator {
 public:
  using QValidator::QValidator;
  void set_allowed_replacements(int count) { allowed_replacements_ = count; }
  State validate(QString& input, int& /*pos*/) const override {
    return toolkit::may_hold(input.toStdU16String(), allowed_replacements_) ? Acceptable : Invalid;
  }

 private:
  int allowed_replacements_ = 0;
};

}  // namespace tunaro_qt
