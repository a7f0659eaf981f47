#pragma once
// The window of a long command: what it does, the file it is at, a bar, and the stop button.
// Not modal: the main window is held by QtShell::run_long, and the test's and the user's
// message boxes stand over both.

#include <QDialog>

#include <functional>

#include "toolkit/shell.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tunaro_qt {

class ProgressDialog : public QDialog {
  Q_OBJECT

 public:
  // on_stop: called once, on the window's thread, when the user asks to stop (the button, Esc,
  // or closing this window).
  ProgressDialog(QWidget* owner, std::function<void()> on_stop);

  void show_progress(const toolkit::Progress& progress);
  // The button and Esc's request, as the user makes it.
  void request_stop();
  bool stopping() const { return stopping_; }

  QString phase_shown() const;
  QString file_shown() const;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> on_stop_;
  QLabel* phase_;
  QLabel* file_;
  QProgressBar* bar_;
  QPushButton* stop_;
  bool stopping_ = false;
};

}  // namespace tunaro_qt
