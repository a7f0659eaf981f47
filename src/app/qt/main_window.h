#pragma once
// frmMain on screen: the widgets of TfrmMain's controls, bound both ways, and the event
// loop's catch around every handler.

#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form_table.h"
#include "app/main_form.h"
#include "app/qt/qt_shell.h"

namespace tunaro_qt {

class MainWindow : public QWidget {
 public:
  // tags: the tag library to use, or null for the real one. Runs FormCreate.
  explicit MainWindow(tags::TagLibrary* tags = nullptr);
  ~MainWindow() override;

  TfrmMain& form() { return *form_; }
  QtShell& shell() { return shell_; }

  // Runs a handler as the event loop does: an error it does not handle goes to the
  // default error display, and the window stays open with what the handler wrote.
  // A title being edited in the grid is taken into the grid first.
  void run_handler(const std::function<void()>& handler);

 protected:
  // Files dropped anywhere on the window, the edit fields included, are opened as the
  // buttons open them (TfrmMain::open_files); text dropped on an edit field stays text.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void build();
  // Where the form places the window, moved as little as brings the whole window, frame and
  // all, inside the screen's available area (app::place_in).
  void place_on_screen();
  // The grid's keys (app::grid_keys) while no cell is edited; true when the key was taken.
  bool grid_key(QKeyEvent* key);
  // The widget of one control of the form table, bound to its model control or handler.
  QWidget* make(const app::FormControl& control, QWidget* parent);
  // The local files of a drag, in the file system's encoding; nullopt unless it is files only.
  static std::optional<std::vector<std::string>> dropped_files(const QDropEvent* event);

  QtShell shell_;
  std::unique_ptr<TfrmMain> form_;
  // Where place_on_screen put the window while its frame was not known yet.
  std::optional<QPoint> placed_at_;
};

}  // namespace tunaro_qt
