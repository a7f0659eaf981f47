#pragma once
// Two-way ties between the model's controls and their widgets: what the user does lands
// in the control at once, and what a handler writes shows at once.

#include <QObject>

#include "app/qt/sjis_validator.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"

class QComboBox;
class QLineEdit;

namespace tunaro_qt {

// Lives as a child of its widget; the control must outlive it or be unbound first.
class EditBinding : public QObject {
 public:
  enum class Text { sjis, path };  // path: the file system's encoding, shown read-only
  EditBinding(toolkit::Edit& control, QLineEdit* widget, Text text);
  ~EditBinding() override;

 private:
  void show();
  void user_edited(const QString& text);

  toolkit::Edit& control_;
  QLineEdit* widget_;
  Text kind_;
  SjisValidator* validator_ = nullptr;
  toolkit::ShownText shown_;
  bool writing_ = false;
};

class ComboBinding : public QObject {
 public:
  ComboBinding(toolkit::ComboBox& control, QComboBox* widget);
  ~ComboBinding() override;

 private:
  void show();

  toolkit::ComboBox& control_;
  QComboBox* widget_;
  bool writing_ = false;
};

}  // namespace tunaro_qt
