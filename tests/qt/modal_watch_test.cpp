// The watch on modal windows, made to fail on purpose: CTest passes this program when its
// output names each window, and the tests after them still ran (nothing hung).
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "support/qt_test_main.h"

class ModalWatchTest : public QObject {
  Q_OBJECT

 private slots:
  // A box nobody waits for.
  void unexpected_box() {
    QWidget owner;
    QMessageBox::warning(&owner, QStringLiteral("Tunaro"), QStringLiteral("surprise"));
  }

  // The way a test once hung: the dialog it answered opened a second modal, its own warning.
  void second_modal_under_the_expected_one() {
    QTemporaryDir dir;
    QFileDialog dialog(nullptr, QStringLiteral("Choose"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const bool clean = qt_support::with_next_modal<QFileDialog>([&] { dialog.exec(); }, [&](QFileDialog* box) {
      box->setDirectory(dir.path());
      box->selectFile(dir.filePath(QStringLiteral("missing.asx")));
      QMetaObject::invokeMethod(box, "accept");
    });
    QVERIFY2(clean, "expected to fail");
  }

  // The expected dialog, left open by its test.
  void expected_one_left_open() {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("left open"));
    QVERIFY(qt_support::with_next_modal([&] { dialog.exec(); }, [](QDialog*) {}, 200));
  }

  void later_tests_still_run() { QVERIFY(!QApplication::activeModalWidget()); }
};

TUNARO_QTEST_MAIN(ModalWatchTest)
#include "modal_watch_test.moc"
