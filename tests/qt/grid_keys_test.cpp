// The grid's keys of the form table as the Qt view takes them: a paste or undo key stands for
// every key the desktop has for that command, and F2 opens the editor whatever else is held,
// as Qt's own F2 did.
#include <QClipboard>
#include <QTableView>

#include <memory>

#include "app/qt/grid_view.h"
#include "app/qt/main_window.h"
#include "support/qt_test_main.h"

class GridKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<tunaro_qt::MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void keys_on_the_grid() {
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    toolkit::StringGrid& cells = window_->form().StringGrid1;
    struct Case {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers held;
      bool pastes;
      bool edits;
    };
    const Case cases[] = {
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, true, false},
        {"Shift+Insert, the desktop's other paste key", Qt::Key_Insert, Qt::ShiftModifier, true, false},
        {"Ctrl+Shift+V, no paste key", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, false, false},
        {"F2", Qt::Key_F2, Qt::NoModifier, false, true},
        {"Ctrl+F2", Qt::Key_F2, Qt::ControlModifier, false, true},
    };
    for (const Case& c : cases) {
      QApplication::clipboard()->setText(QString("Pasted"));
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(0, 0));
      QTest::keyClick(grid, c.key, c.held);
      QVERIFY2((cells.cell(1, 1) == "Pasted") == c.pastes, c.name);
      QVERIFY2((grid->indexWidget(grid->currentIndex()) != nullptr) == c.edits, c.name);
      static_cast<tunaro_qt::GridView*>(grid)->commit_edit();
      if (c.pastes) {
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(cells.cell(1, 1).empty(), c.name);
      }
    }
  }

 private:
  std::unique_ptr<tunaro_qt::MainWindow> window_;
};

TUNARO_QTEST_MAIN(GridKeysTest)
#include "grid_keys_test.moc"
