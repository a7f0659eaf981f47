#pragma once
// The About box: built from its form table (app::about_controls) for one showing, destroyed
// after it.

#include <QDialog>

namespace app {
struct FormControl;
}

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

 private:
  QWidget* make(const app::FormControl& control);
};

}  // namespace tunaro_qt
