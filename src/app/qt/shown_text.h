#pragma once
// Shift-JIS text as a widget shows it, and back after the user edits it.

#include <QString>
#include <QValidator>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunaro_qt {

// Each character is decoded on its own, so one with no Unicode form (0x80, 0xFD-0xFF,
// unassigned pairs) shows as U+FFFD while its bytes stay known.
class ShownText {
 public:
  explicit ShownText(std::string_view sjis = {});

  const QString& text() const { return text_; }
  // How many characters show as U+FFFD.
  int replacements() const { return replacements_; }

  // The Shift-JIS bytes for what the user left in the widget. Only the span the user
  // changed is converted; the characters before and after it keep their exact bytes,
  // U+FFFD ones included. nullopt when the changed span has no Shift-JIS form.
  std::optional<std::string> after_edit(const QString& edited) const;

 private:
  std::string bytes_;
  QString text_;
  // bytes_ offset at each UTF-16 position of text_; -1 inside a character.
  std::vector<long> offsets_;
  int replacements_ = 0;
};

// Refuses text with a character that has no Shift-JIS form, or a control character,
// typed or pasted. U+FFFD passes only as often as the shown text already held it.
class SjisValidator : public QValidator {
 public:
  using QValidator::QValidator;
  void set_allowed_replacements(int count) { allowed_replacements_ = count; }
  State validate(QString& input, int& pos) const override;

 private:
  int allowed_replacements_ = 0;
};

}  // namespace tunaro_qt
