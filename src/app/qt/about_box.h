#pragma once
// The About box: built for one showing, destroyed after it.

#include <QDialog>

class QLabel;
class QToolButton;

namespace tunaro_qt {

class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  void SpeedButton1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  // Enter and Escape close nothing here: the box has no default or cancel button.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tunaro_qt
