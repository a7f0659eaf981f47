/*
 * Lets behaviour checks written without Qt types run against a real main window, by turning each
 * question or action into calls on live widgets. The driver holds a reference to the window and
 * looks widgets up afresh on each call, so it keeps no widget state of its own. Keyboard calls go
 * to the application's focus widget, so focus has to be given before keys or text are sent.
 * Dialogs are handled inside callbacks: each one gets a short-lived wrapper around the dialog that
 * is open. Drawn text is measured by comparing two pictures of the same widget.
 */
#pragma once
// The window behaviours' driver for the Qt window (window_behaviour/view_driver.h): widgets
// found by their object names, keys sent as QTest sends them, modal windows through the
// suite's modal watch.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/qt/main_window.h"
#include "sjis/encoding.h"
#include "support/qt_test_main.h"
#include "window_behaviour/view_driver.h"

namespace qt_support {

// x of each "+" of a text, found as the column where drawing it with and without its
// "+" differs most, in the coordinates of widget's parent.
inline QList<int> plus_columns(QWidget* widget, const std::function<void(bool with_plus)>& set_text) {
  // The text without "+" is set last and stays in the widget, so a caller that needs the old text
  // has to put it back. Both pictures are read at the first one's size, so set_text must not
  // resize the widget.
  set_text(true);
  const QImage with = widget->grab().toImage();
  set_text(false);
  const QImage without = widget->grab().toImage();
  QList<int> counts;
  for (int x = 0; x < with.width(); ++x) {
    int differing = 0;
    for (int y = 0; y < with.height(); ++y) differing += with.pixel(x, y) != without.pixel(x, y);
    counts << differing;
  }
  QList<int> marks;
  // Each unbroken run of differing columns counts as one "+", so two signs need an unchanged
  // column between them. With counts 0 1 1 5 1 0 0 2 the runs start at 1 and 7 and their peaks are
  // 3 and 7; for a widget at x 10 the marks are 13 and 17. On a tie the leftmost column wins.
  for (int x = 0; x < counts.size();) {
    if (counts[x] == 0) {
      ++x;
      continue;
    }
    int best = x;
    for (; x < counts.size() && counts[x] > 0; ++x)
      if (counts[x] > counts[best]) best = x;
    marks << widget->x() + best;
  }
  return marks;
}

// One character replaces one, so in a fixed-pitch font the rest of the text keeps its place and
// the pictures differ just at the signs.
inline QString without_plus(QString text, QChar instead) { return text.replace(u'+', instead); }

// Borrows the dialog and does not own it, so it must not be kept after the dialog is gone.
class QtModal : public window_behaviour::Modal {
 public:
  explicit QtModal(QDialog* dialog) : dialog_(dialog) {}
  std::string title() override { return dialog_->windowTitle().toStdString(); }
  std::vector<std::string> paragraphs() override {
    std::vector<std::string> shown;
    if (auto* box = qobject_cast<QMessageBox*>(dialog_)) {
      shown.push_back(box->text().toStdString());
      if (!box->informativeText().isEmpty()) shown.push_back(box->informativeText().toStdString());
    }
    return shown;
  }
  std::optional<toolkit::Icon> icon() override {
    auto* box = qobject_cast<QMessageBox*>(dialog_);
    if (!box) return std::nullopt;
    switch (box->icon()) {
      case QMessageBox::Critical: return toolkit::Icon::error;
      case QMessageBox::Question: return toolkit::Icon::question;
      case QMessageBox::Information: return toolkit::Icon::information;
      // A warning box and a box without an icon both end here, the same answer as for a dialog
      // that is no message box.
      default: return std::nullopt;
    }
  }
  void press_ok() override {
    if (auto* box = qobject_cast<QMessageBox*>(dialog_)) {
      // The box must have an Ok button, since button() returns null for one it lacks.
      box->button(QMessageBox::Ok)->click();
    } else {
      dialog_->done(QDialog::Accepted);
    }
  }
  void close() override { dialog_->close(); }
  void choose_file(const std::string& path) override {
    auto* box = qobject_cast<QFileDialog*>(dialog_);
    if (!box) {
      QTest::qFail("a file was to be chosen in a window that is no file dialog", __FILE__, __LINE__);
      // qFail records the failure but does not leave the function. The dialog is closed here so
      // that the code waiting on it can go on.
      dialog_->done(QDialog::Rejected);
      return;
    }
    // The qualified name is needed: inside the class, plain choose_file would find this method
    // instead of the free function.
    qt_support::choose_file(box, QString::fromStdString(path));
  }

 private:
  QDialog* dialog_;
};

// Apart from has, read_only and aligned_right, the methods that take a name use the widget found
// without a null check, so it must exist and be of the kind the method expects.
class QtViewDriver : public window_behaviour::ViewDriver {
 public:
  explicit QtViewDriver(tunaro_qt::MainWindow& window) : window_(window) {}

  const char* view() const override { return "Qt"; }
  TfrmMain& form() override { return window_.form(); }

  std::string title() override { return window_.windowTitle().toStdString(); }
  window_behaviour::Place client_area() override { return {0, 0, window_.width(), window_.height()}; }
  bool can_minimise() override { return window_.windowFlags() & Qt::WindowMinimizeButtonHint; }
  bool can_maximise() override { return window_.windowFlags() & Qt::WindowMaximizeButtonHint; }
  // A Qt window has a fixed size when its minimum and maximum sizes are equal.
  bool can_resize() override { return window_.minimumSize() != window_.maximumSize(); }
  bool has_system_menu() override { return window_.windowFlags() & Qt::WindowSystemMenuHint; }
  bool minimise() override {
    window_.showMinimized();
    return window_.isMinimized();
  }
  bool takes_input() override { return QApplication::activeModalWidget() == nullptr && window_.isEnabled(); }

  bool has(const char* name) override { return find<QWidget>(name) != nullptr; }
  bool drawn_as(const char* name, app::ControlKind kind) override {
    using enum app::ControlKind;
    QWidget* widget = find<QWidget>(name);
    switch (kind) {
      case grid: return widget->inherits("QTableView");
      // The class name is compared exactly, because inherits("QWidget") would be true of every
      // widget.
      case panel: return std::string_view(widget->metaObject()->className()) == "QWidget";
      case group_box: return widget->inherits("QGroupBox");
      case label:
      case ruler: return widget->inherits("QLabel");
      case edit:
      case path_edit: return widget->inherits("QLineEdit");
      case list: return widget->inherits("QComboBox");
      case picture_button: return widget->inherits("QToolButton");
    }
    return false;
  }
  std::string parent_of(const char* name) override {
    return find<QWidget>(name)->parentWidget()->objectName().toStdString();
  }
  window_behaviour::Place place(const char* name) override {
    // geometry() is relative to the widget's parent, so a control inside a panel is not given in
    // window coordinates.
    const QRect at = find<QWidget>(name)->geometry();
    return {at.left(), at.top(), at.width(), at.height()};
  }
  std::optional<window_behaviour::Font> font(const char* name) override {
    const QFont font = find<QWidget>(name)->font();
    // QFontInfo tells the font really used, while QFont would give back the family asked for even
    // if another had replaced it. For other families the kind stays empty.
    const QString family = QFontInfo(font).family();
    std::optional<app::FontKind> kind;
    if (family == "IPAGothic") kind = app::FontKind::fixed;
    if (family == "IPAPGothic") kind = app::FontKind::ui;
    return window_behaviour::Font{kind, font.pixelSize()};
  }
  int text_width(const char* name, const std::string& text) override {
    return QFontMetrics(find<QWidget>(name)->font()).horizontalAdvance(QString::fromStdString(text));
  }
  std::string text(const char* name) override {
    QWidget* widget = find<QWidget>(name);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text().toStdString();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText().toStdString();
    return {};
  }
  std::vector<int> marks_drawn(const char* name, const std::string& text) override {
    QWidget* widget = find<QWidget>(name);
    const QString marked = QString::fromStdString(text);
    QList<int> marks;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      const QString was = label->text();
      marks = plus_columns(label, [&](bool plus) { label->setText(plus ? marked : without_plus(marked, u'-')); });
      label->setText(was);
    } else {
      // Edit fields are set through the form's control, not the widget, so the text takes the
      // form's own path to the screen. The name must belong to a control with an edit member.
      toolkit::Edit& control = form().*app::form_control(name).edit;
      marks = plus_columns(widget, [&](bool plus) {
        control.set_text(sjis::from_utf8((plus ? marked : without_plus(marked, u' ')).toStdString()).value());
        // Puts the start of the text in view for both pictures; a field scrolled to its end would
        // shift the marks.
        static_cast<QLineEdit*>(widget)->setCursorPosition(0);
      });
    }
    std::vector<int> in_window;
    // plus_columns answers in the parent's coordinates, so the mapping starts from the parent and
    // not from the widget.
    for (const int x : marks) in_window.push_back(widget->parentWidget()->mapTo(&window_, QPoint(x, 0)).x());
    return in_window;
  }
  bool read_only(const char* name) override {
    auto* field = find<QLineEdit>(name);
    return field && field->isReadOnly();
  }
  bool aligned_right(const char* name) override {
    auto* label = find<QLabel>(name);
    return label && (label->alignment() & Qt::AlignRight);
  }
  bool tab_stop(const char* name) override { return find<QWidget>(name)->focusPolicy() & Qt::TabFocus; }
  std::string tool_tip(const char* name) override { return find<QWidget>(name)->toolTip().toStdString(); }
  std::vector<std::string> items(const char* name) override {
    auto* list = find<QComboBox>(name);
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
    return texts;
  }
  int current_index(const char* name) override { return find<QComboBox>(name)->currentIndex(); }

  void focus(const char* name) override {
    // The window must be active first, or setFocus would not make the widget the application's
    // focus widget.
    activate();
    find<QWidget>(name)->setFocus();
  }
  std::string focused() override {
    QWidget* widget = QApplication::focusWidget();
    while (widget && widget != &window_) {
      // An editor's parent is the table's viewport and its grandparent the table. This test comes
      // before the name test so that an open editor is reported as its grid.
      if (widget->parentWidget() && qobject_cast<QTableView*>(widget->parentWidget()->parentWidget()))
        return widget->parentWidget()->parentWidget()->objectName().toStdString();  // the cell editor
      if (!widget->objectName().isEmpty()) return widget->objectName().toStdString();
      widget = widget->parentWidget();
    }
    return {};
  }
  void offer_focus(const char* name) override {
    QWidget* widget = find<QWidget>(name);
    // Acts as a mouse click would: a widget whose policy refuses click focus leaves the focus
    // where it was.
    if (widget->focusPolicy() & Qt::ClickFocus) widget->setFocus(Qt::MouseFocusReason);
  }
  void press(const char* key) override {
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(QString::fromLatin1(key)));
  }
  void type(const std::string& text) override {
    const QString typed = QString::fromStdString(text);
    QWidget* to = QApplication::focusWidget();
    // size() counts UTF-16 units, so a character outside the basic plane has size 2 and starts
    // with a high surrogate. "a" and such a pair go as one key press and release; "ab" has size 2
    // but no surrogate, so it is committed whole, as an input method does.
    if (typed.size() == 1 || (typed.size() == 2 && typed[0].isHighSurrogate())) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
      QApplication::sendEvent(to, &key);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
      QApplication::sendEvent(to, &release);
      return;
    }
    QInputMethodEvent composed;
    composed.setCommitString(typed);
    QApplication::sendEvent(to, &composed);
  }
  void set_cursor(const char* name, int character) override { find<QLineEdit>(name)->setCursorPosition(character); }
  void paste(const char* name, const std::string& text) override {
    set_clipboard(text);
    find<QLineEdit>(name)->paste();
  }
  void set_clipboard(const std::string& text) override {
    QApplication::clipboard()->setText(QString::fromStdString(text));
  }
  void click(const char* name) override { find<QAbstractButton>(name)->click(); }

  int grid_shown_rows() override { return grid()->model()->rowCount(); }
  std::string grid_cell(int col, int row) override {
    // Callers count the fixed row and column as 0, while the model leaves them to its headers.
    // Column 1, row 3 is therefore model index (2, 0), and column 1, row 0 is horizontal header
    // section 0.
    QAbstractItemModel* model = grid()->model();
    if (row == 0 && col == 0) return {};  // the corner: painted, checked by its pixels
    if (row == 0) return model->headerData(col - 1, Qt::Horizontal).toString().toStdString();
    if (col == 0) return model->headerData(row - 1, Qt::Vertical).toString().toStdString();
    return model->index(row - 1, col - 1).data().toString().toStdString();
  }
  int grid_row_height(int row) override {
    return row == 0 ? grid()->horizontalHeader()->height() : grid()->rowHeight(row - 1);
  }
  int grid_column_width(int col) override {
    return col == 0 ? grid()->verticalHeader()->width() : grid()->columnWidth(col - 1);
  }
  void grid_set_current(int row) override { grid()->setCurrentIndex(grid()->model()->index(row - 1, 0)); }
  // Without a current cell the model row is -1, so the answer is 0.
  int grid_current_row() override { return grid()->currentIndex().row() + 1; }
  bool grid_row_in_sight(int row) override {
    const QRect at = grid()->visualRect(grid()->model()->index(row - 1, 0));
    // The whole row must show: in a viewport 100 px high, a bottom of 99 is in sight and 100 is
    // not.
    return at.isValid() && at.top() >= 0 && at.bottom() < grid()->viewport()->height();
  }
  std::optional<std::string> grid_editor_text() override {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A focused line edit outside the grid is not a cell editor, so it gives no text.
    if (!editor || !grid()->isAncestorOf(editor)) return std::nullopt;
    return editor->text().toStdString();
  }
  void drag_column_edge(int col, int by) override {
    if (col != 0) {
      QTest::qFail("the Qt grid's title column is sized by its header view", __FILE__, __LINE__);
      return;
    }
    QWidget* edge = grid()->verticalHeader()->viewport();
    // Just inside the header's right edge, where the header view takes a press as the start of a
    // resize.
    const int x = grid()->verticalHeader()->width() - 2;
    QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(x, 20));
    // The move event carries the left button as held down, which makes it a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(x + by, 20), edge->mapToGlobal(QPointF(x + by, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edge, &move);
    QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(x + by, 20));
  }

  void run_handler(const std::function<void()>& handler) override { window_.run_handler(handler); }
  bool with_modals(const std::function<void()>& start,
                   const std::vector<std::function<void(window_behaviour::Modal&)>>& acts) override {
    std::vector<std::function<void(QDialog*)>> wrapped;
    for (const auto& act : acts)
      wrapped.push_back([act](QDialog* dialog) {
        QtModal modal(dialog);
        act(modal);
      });
    return with_next_modals<QDialog>(start, wrapped);
  }
  // Events are processed while waiting; false means the condition still did not hold after 5000
  // ms.
  bool wait_until(const std::function<bool()>& done) override { return QTest::qWaitFor(done, 5000); }

 private:
  template <typename Widget>
  Widget* find(const char* name) {
    // Searches the whole tree below the window, and gives null when the name is missing or belongs
    // to a widget of another type.
    return window_.findChild<Widget*>(QString::fromLatin1(name));
  }
  QTableView* grid() { return find<QTableView>("StringGrid1"); }
  // Keys go to the active window's focus widget. Qt 6.5 deprecates setting the active window
  // directly; asking the platform and waiting works on every Qt 6.
  void activate() {
    if (QApplication::activeWindow() == &window_) return;
    window_.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_)) QTest::qFail("the window did not become active", __FILE__, __LINE__);
  }

  // Not owned: the window must outlive the driver.
  tunaro_qt::MainWindow& window_;
};

}  // namespace qt_support
