// A long write in the window: the window keeps answering, shows where the write is, and stops
// between two files when asked. The files are real; each write is made slow.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <memory>

#include "app/qt/main_window.h"
#include "app/qt/progress_dialog.h"
#include "support/files.h"
#include "support/slow_tags.h"
#include "support/qt_test_main.h"

using tunaro_qt::MainWindow;
using tunaro_qt::ProgressDialog;

namespace {

// The expected texts "[6/20]" and the 20 in the final notice repeat this number and have to change
// with it.
constexpr int kFiles = 20;

}  // namespace

// Both tests click the execute button of a window whose tags go through SlowTags, while a 10 ms
// timer looks at the progress window from inside the event loop. The click returns only when the
// write is over, so the watching, and the stopping, has to happen in the timer's callback.
class ProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>(&tags_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(folder_.isValid());
    // The test object and its folder outlive a single run, so every run writes the files anew.
    // Otherwise a second run would start from files already tagged by the first.
    before_.clear();
    for (int n = 1; n <= kFiles; ++n) {
      before_.push_back(testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
      testing_support::write_file(path(n), before_.back());
    }
    TfrmMain& form = window_->form();
    form.edtASX.set_text(QFile::encodeName(folder_.filePath("album.asx")).toStdString());
    form.edtBase.set_text(QFile::encodeName(folder_.filePath("Track")).toStdString());
    form.edtBaseNum.set_text("01");
    form.edtMp3Num.set_text(std::to_string(kFiles));
    form.edtAsxNum.set_text(std::to_string(kFiles));
    form.edtArtist.set_text("ABC");
    form.edtAlbum.set_text("XYZ");
    form.edtYear.set_text("2001");
    for (int n = 1; n <= kFiles; ++n) form.StringGrid1.set_cell(1, n, "Tune " + std::to_string(n));
  }
  void cleanup() { window_.reset(); }

  // While file 6 is written the user stops: by the stop button, by Esc on the progress window,
  // or by Esc on the main window.
  void stops_after_the_file_being_written_and_keeps_answering_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("stop button") << 0;
    QTest::newRow("Esc on the progress window") << 1;
    QTest::newRow("Esc on the main window") << 2;
  }
  // Runs once for each row above, with init() and cleanup() around each run.
  void stops_after_the_file_being_written_and_keeps_answering() {
    QFETCH(int, how);
    auto* artist = window_->findChild<QLineEdit*>("edtArtist");
    QString phase, file;
    int longest_gap_ms = 0;
    QElapsedTimer since_last;
    QTimer probe;
    probe.setInterval(10);
    connect(&probe, &QTimer::timeout, this, [&] {
      // Timed while files are written: from the progress window's first tick to the stop.
      auto* progress = window_->findChild<ProgressDialog*>();
      const bool writing = progress && progress->isVisible() && !progress->stopping();
      // The timer can fire only when the event loop runs, so whatever a gap has beyond the 10 ms
      // interval is time in which the window could not answer. The first tick has nothing to
      // measure from and is left out.
      if (writing && since_last.isValid()) longest_gap_ms = std::max(longest_gap_ms, int(since_last.elapsed()));
      if (!writing) {
        // Forgetting the last tick keeps the time before the progress window appears, and after
        // the stop, out of the longest gap.
        since_last.invalidate();
        return;
      }
      since_last.restart();
      // Waits for the sixth file. Once stopping() reports the stop, the check above returns first,
      // so the keys and the stop are not sent again.
      if (!progress->file_shown().startsWith("[6/20]")) return;
      phase = progress->phase_shown();
      file = progress->file_shown();
      // The main window takes no keys while its fields are being written out.
      QTest::keyClicks(artist, "zz");
      switch (how) {
        case 0: progress->findChild<QPushButton*>("stop")->click(); break;
        case 1: QTest::keyClick(progress, Qt::Key_Escape); break;
        default: QTest::keyClick(window_.get(), Qt::Key_Escape); break;
      }
    });

    QString notice;
    const bool noticed = qt_support::with_next_modal<QMessageBox>(
        [&] {
          probe.start();
          window_->findChild<QToolButton*>("sbtnExec")->click();
          probe.stop();
        },
        [&](QMessageBox* box) {
          notice = box->text();
          box->button(QMessageBox::Ok)->click();
        });
    QVERIFY(noticed);
    QCOMPARE(phase, QString("ﾀｸﾞを書き込んでいます"));
    QCOMPARE(file, QString("[6/20] Track06.mp3"));
    // The "zz" typed during the write must not have reached the field.
    QCOMPARE(window_->form().edtArtist.text(), std::string("ABC"));
    int written = 0;
    for (int n = 1; n <= kFiles; ++n) {
      // before_ counts from 0 and the files from 1, so file 6 is compared with before_[5].
      const bool changed = testing_support::read_file(path(n)) != before_[static_cast<std::size_t>(n - 1)];
      if (changed) ++written;
      // The file in hand is finished before the stop takes effect: files 1 to 6 must differ from
      // what init() wrote, and 7 to 20 must be the same byte for byte.
      QVERIFY2(changed == (n <= 6), qPrintable(QString("Track%1").arg(n)));
    }
    QCOMPARE(notice, QString("中止しました\n20個のﾌｧｲﾙのうち6個に書き込みました"));
    QCOMPARE(window_->form().last_write_outcome(), std::optional(writer::WriteOutcome::stopped));
    std::printf("slowest answer of the event loop during the write: %d ms\n", longest_gap_ms);
    QVERIFY2(longest_gap_ms < 100, qPrintable(QString("the window did not answer for %1 ms").arg(longest_gap_ms)));
  }

  // A write that ends within half a second shows no progress window at all.
  void a_short_write_shows_no_progress() {
    // Cuts the 20 files of init() to two, so that even slowed writes end before the progress
    // window is due.
    window_->form().edtMp3Num.set_text("02");
    window_->form().edtAsxNum.set_text("2");
    bool shown = false;
    QTimer probe;
    probe.setInterval(10);
    connect(&probe, &QTimer::timeout, this, [&] {
      // Once true, shown stays true, so a window seen on one tick counts even if it is gone at the
      // end. A dialog that exists but is hidden does not count.
      if (auto* progress = window_->findChild<ProgressDialog*>()) shown = shown || progress->isVisible();
    });
    QVERIFY(qt_support::with_next_modal<QMessageBox>(
        [&] {
          probe.start();
          window_->findChild<QToolButton*>("sbtnExec")->click();
          probe.stop();
        },
        [&](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }));
    QVERIFY(!shown);
    QCOMPARE(window_->form().last_write_outcome(), std::optional(writer::WriteOutcome::completed));
  }

 private:
  // path(6) ends in Track06.mp3, matching the base name "Track" and the two-digit number that
  // init() enters in the form.
  std::string path(int n) const {
    return QFile::encodeName(folder_.filePath(QString::asprintf("Track%02d.mp3", n))).toStdString();
  }

  // Declared before window_ and so destroyed after it: the window is given this object's address.
  testing_support::SlowTags tags_;
  QTemporaryDir folder_;
  std::vector<std::string> before_;
  std::unique_ptr<MainWindow> window_;
};

TUNARO_QTEST_MAIN(ProgressTest)
#include "progress_test.moc"
