#include "app/qt/bindings.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalBlocker>


namespace tunaro_qt {

EditBinding::EditBinding(toolkit::Edit& control, QLineEdit* widget, Text text)
    : QObject(widget), control_(control), widget_(widget), kind_(text) {
  widget_->setReadOnly(control_.read_only());
  if (kind_ == Text::sjis) {
    validator_ = new SjisValidator(widget_);
    widget_->setValidator(validator_);
  }
  // textEdited, unlike textChanged, comes from the user only.
  connect(widget_, &QLineEdit::textEdited, this, &EditBinding::user_edited);
  control_.set_observer([this] {
    if (!writing_) show();
  });
  show();
}

EditBinding::~EditBinding() { control_.set_observer(nullptr); }

void EditBinding::show() {
  if (kind_ == Text::path) {
    widget_->setText(QFile::decodeName(QByteArray::fromStdString(control_.text())));
    return;
  }
  shown_ = toolkit::ShownText(control_.text());
  validator_->set_allowed_replacements(shown_.replacements());
  widget_->setText(QString::fromStdU16String(shown_.text()));
}

void EditBinding::user_edited(const QString& text) {
  const auto bytes = kind_ == Text::sjis ? shown_.after_edit(text.toStdU16String()) : std::nullopt;
  if (!bytes) {
    // Nothing the validator lets through ends here; if it did, the control wins.
    const int cursor = widget_->cursorPosition();
    show();
    widget_->setCursorPosition(cursor);
    return;
  }
  writing_ = true;
  control_.set_text(*bytes);
  writing_ = false;
  shown_ = toolkit::ShownText(*bytes);
  validator_->set_allowed_replacements(shown_.replacements());
  // A character that converts one way only (U+00A5 becomes 0x5C) shows as it is now stored.
  const QString now = QString::fromStdU16String(shown_.text());
  if (now != text) {
    const int cursor = widget_->cursorPosition();
    widget_->setText(now);
    widget_->setCursorPosition(cursor);
  }
}

ComboBinding::ComboBinding(toolkit::ComboBox& control, QComboBox* widget)
    : QObject(widget), control_(control), widget_(widget) {
  connect(widget_, &QComboBox::currentIndexChanged, this, [this](int index) {
    writing_ = true;
    control_.set_item_index(index);
    writing_ = false;
  });
  control_.set_observer([this] {
    if (!writing_) show();
  });
  show();
}

ComboBinding::~ComboBinding() { control_.set_observer(nullptr); }

void ComboBinding::show() {
  const QSignalBlocker quiet(widget_);
  const auto& items = control_.items();
  // Items are only ever appended; an item changed in place would need a full rebuild.
  if (widget_->count() > static_cast<int>(items.size())) widget_->clear();
  for (auto i = static_cast<std::size_t>(widget_->count()); i < items.size(); ++i)
    widget_->addItem(shown(items[i]));
  widget_->setCurrentIndex(control_.item_index());
}

}  // namespace tunaro_qt
