#pragma once
// The Shell on Qt: everything modal over the main window. Its methods may be called from the
// work of run_long, on another thread: they then run on the window's thread, the work waiting.

#include <QString>
#include <QStringList>

#include <atomic>

#include "toolkit/shell.h"

class QWidget;

namespace tunaro_qt {

class ProgressDialog;

// "Desc|pattern;pattern|…" as Qt's name filters "Desc (pattern pattern)".
QStringList name_filters(const std::string& filter);

class QtShell : public toolkit::Shell {
 public:
  // owner: the window the dialogs stand over; may be null.
  explicit QtShell(QWidget* owner) : owner_(owner) {}
  ~QtShell() override;

  bool run_open_dialog(toolkit::OpenDialog& dialog) override;
  toolkit::Answer message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                              toolkit::Buttons buttons) override;
  // The detail goes under the text, as the box's informative text.
  toolkit::Answer message_box_with_detail(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                          toolkit::Buttons buttons, std::string_view detail) override;
  void run_about_box() override;
  void set_busy(bool busy) override;
  bool busy() const { return busy_; }
  // In the owner's title, after its own: the window has no room for a status line.
  void set_status(std::string_view text) override;

  // The work on a thread of its own, while this thread's event loop goes on: the owner takes
  // no input (Esc asks to stop), and once the work has taken half a second the progress window
  // shows where it is and offers the stop button.
  void run_long(const std::function<void()>& work) override;
  void show_progress(const toolkit::Progress& progress) override;
  bool stop_requested() override { return stop_.load(); }

 private:
  class InputHold;

  QWidget* owner_;
  std::atomic<bool> stop_{false};
  ProgressDialog* progress_ = nullptr;  // while run_long runs
  bool busy_ = false;
  QString title_;  // the owner's own title while a status is shown
};

}  // namespace tunaro_qt
