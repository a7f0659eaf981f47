#pragma once
// What every window test needs: the window's look on the offscreen platform, and
// Shift-JIS literals written as UTF-8.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <type_traits>

#include "app/qt/look.h"
#include "sjis/encoding.h"

namespace qt_support {

inline std::string to_sjis(const char* utf8) { return sjis::from_utf8(utf8).value(); }

// Runs act on the next modal dialog that opens while start() runs, then lets start()
// return. Fails the test if no dialog opened within timeout_ms.
template <typename Dialog = QDialog>
bool with_next_modal(const std::function<void()>& start, const std::type_identity_t<std::function<void(Dialog*)>>& act,
                     int timeout_ms = 20000) {
  bool seen = false;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible() && !seen) {
      seen = true;
      act(dialog);
      return;
    }
    // Past the deadline, close whatever modal comes up, however late, or a dialog that act
    // left open, so a slow machine fails the test instead of hanging it.
    if (clock.elapsed() > timeout_ms) {
      if (auto* stuck = QApplication::activeModalWidget()) stuck->close();
    }
  });
  poll.start(10);
  start();
  poll.stop();
  return seen;
}

// Chooses path in an open file dialog and accepts it, as a user typing the name would.
// selectFile() alone leaves the name field as it is while that field has the focus, and
// whether it has it yet depends on when the platform activated the dialog: under Qt 6.8 the
// dialog then now and then accepted nothing and stayed open.
inline void choose_file(QFileDialog* box, const QString& path) {
  box->selectFile(path);
  if (auto* name = box->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
  QMetaObject::invokeMethod(box, "accept");
}

}  // namespace qt_support

// QTEST_MAIN with the application's own look, as main() sets it.
#define TUNARO_QTEST_MAIN(TestClass)               \
  int main(int argc, char** argv) {                \
    QApplication app(argc, argv);                  \
    if (!tunaro_qt::apply_look(app)) return 1;     \
    TestClass test;                                \
    return QTest::qExec(&test, argc, argv);        \
  }
