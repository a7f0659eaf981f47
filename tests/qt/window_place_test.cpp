// The window on a 1600 × 900 screen at the desktop's scale factor (QT_SCALE_FACTOR; run at
// 1, 2 and 3): where the form places it when it fits there, else moved to fit, frame and all;
// where even that cannot be, its title bar is on the screen.
#include <QScreen>
#include <QWindow>

#include "app/form_table.h"
#include "app/qt/main_window.h"
#include "support/qt_test_main.h"

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void the_whole_window_is_on_the_screen() {
    tunaro_qt::MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    // The test screen has a frame around each window, as a desktop does.
    QVERIFY(frame.width() > window.width());
    const QPoint designed(app::form_window.at.left, app::form_window.at.top);
    const QString seen = QStringLiteral("frame %1,%2 %3×%4 on %5,%6 %7×%8")
                             .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                             .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    if (area.contains(QRect(designed, frame.size()))) {
      QCOMPARE(window.pos(), designed);
    } else if (frame.width() <= area.width() && frame.height() <= area.height()) {
      QVERIFY2(area.contains(frame), qPrintable(seen));
      // Moved no further than it must: against the right or the bottom edge.
      QVERIFY2(frame.right() == area.right() || frame.bottom() == area.bottom(), qPrintable(seen));
    } else {
      QCOMPARE(frame.topLeft(), area.topLeft());
    }
  }
};

TUNARO_QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
