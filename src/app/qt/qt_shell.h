#pragma once
// The Shell on Qt: everything modal over the main window.

#include <QString>
#include <QStringList>

#include "toolkit/shell.h"

class QWidget;

namespace tunaro_qt {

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

 private:
  QWidget* owner_;
  bool busy_ = false;
  QString title_;  // the owner's own title while a status is shown
};

}  // namespace tunaro_qt
