#pragma once
// frmMain on screen: the widgets of TfrmMain's controls, bound both ways, and the event
// loop's catch around every handler.

#include <QWidget>

#include <functional>
#include <memory>

#include "app/main_form.h"
#include "app/qt/qt_shell.h"

namespace tunaro_qt {

class MainWindow : public QWidget {
 public:
  // tags: the tag library to use, or null for the real one. Runs FormCreate.
  explicit MainWindow(taglib::TagLibrary* tags = nullptr);
  ~MainWindow() override;

  TfrmMain& form() { return *form_; }
  QtShell& shell() { return shell_; }

  // Runs a handler as the event loop does: an error it does not handle goes to the
  // default error display, and the window stays open with what the handler wrote.
  void run_handler(const std::function<void()>& handler);

 private:
  void build();

  QtShell shell_;
  std::unique_ptr<TfrmMain> form_;
};

}  // namespace tunaro_qt
