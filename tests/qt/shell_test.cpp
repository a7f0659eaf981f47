// The Qt shell: the file dialog as a handler sets it up, message boxes and the busy pointer.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include "app/qt/qt_shell.h"
#include "support/qt_test_main.h"

using toolkit::Answer;
using toolkit::Buttons;
using toolkit::Icon;

namespace {

// Descriptions and patterns alternate between bars, so these six pieces make three entries.
// filter_index counts them from 1: 2 stands for the *.asx entry.
const char* const filter = "MP3(*.*)|*.mp3|曲情報(*.asx)|*.asx|全てのﾌｧｲﾙ(*.*)|*.*";

// The filter as the user sees it. (selectedNameFilter() names the whole filter in Qt 6.8,
// details hidden or not.)
QString shown_filter(QFileDialog* box) {
  // The combo box is found by the object name Qt gives it in its own widget dialog. Without one
  // the helper returns a readable text, so the comparison fails with a message instead of the test
  // crashing on a null pointer.
  const auto* types = box->findChild<QComboBox*>("fileTypeCombo");
  return types != nullptr ? types->currentText() : QString("(no filter list)");
}

}  // namespace

// QTest runs the private slots one by one, and a slot ending in _data supplies the rows for its
// namesake. A dialog call blocks in its own event loop, so with_next_modal() makes the call in its
// first function and reads and closes the dialog in its second. What the second sees is copied
// into locals and compared afterwards, because a failing QCOMPARE inside a lambda would leave just
// that lambda.
class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void filter_in_qt_syntax() {
    // Each pair becomes "description (pattern)", and parentheses already in the description stay:
    // "MP3(*.*)" with "*.mp3" gives "MP3(*.*) (*.mp3)".
    QCOMPARE(tunaro_qt::name_filters(filter),
             QStringList({"MP3(*.*) (*.mp3)", "曲情報(*.asx) (*.asx)", "全てのﾌｧｲﾙ(*.*) (*.*)"}));
    // Several patterns of one entry are parted by semicolons here but by spaces in Qt's syntax.
    QCOMPARE(tunaro_qt::name_filters("Both|*.a;*.b"), QStringList({"Both (*.a *.b)"}));
  }

  // Two runs share one settings object: the first is accepted and must write its results back, the
  // second is cancelled.
  void file_dialog_takes_the_settings_and_returns_the_path() {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QString("曲情報.asx"));
    QFile(chosen).open(QIODevice::WriteOnly);
    QWidget owner;
    tunaro_qt::QtShell shell(&owner);

    toolkit::OpenDialog settings;
    settings.title = "ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい";
    settings.default_ext = "*.asx";
    // The trailing slash makes this a folder with no file name, and the dialog is expected to open
    // there. encodeName() turns the QString into the file system's bytes, the form in which the
    // settings hold paths.
    settings.file_name = QFile::encodeName(dir.path() + "/").toStdString();
    settings.filter = filter;
    // Counted from 1, this preselects the second entry. The test later picks offered[2], counted
    // from 0, which is the third entry and must come back as 3.
    settings.filter_index = 2;
    QString title, selected_filter, suffix, folder;
    QStringList offered;
    bool chose = false;
    QVERIFY(qt_support::with_next_modal<QFileDialog>([&] { chose = shell.run_open_dialog(settings); },
                                                     [&](QFileDialog* box) {
                                                       title = box->windowTitle();
                                                       selected_filter = shown_filter(box);
                                                       offered = box->nameFilters();
                                                       suffix = box->defaultSuffix();
                                                       folder = box->directory().absolutePath();
                                                       box->selectNameFilter(offered[2]);
                                                       // This accepts the dialog and so ends
                                                       // run_open_dialog(); it comes last, after the
                                                       // dialog's state has been read and the filter
                                                       // changed.
                                                       qt_support::choose_file(box, chosen);
                                                     }));
    QVERIFY(chose);
    QCOMPARE(title, QString("ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい"));
    QCOMPARE(offered, tunaro_qt::name_filters(filter));
    // Shown as the filter's own description, which names its pattern already.
    QCOMPARE(selected_filter, QString("曲情報(*.asx)"));
    // The setting was "*.asx", while Qt wants the bare extension, so the star and the dot must
    // both be gone.
    QCOMPARE(suffix, QString("asx"));
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(settings.file_name, QFile::encodeName(chosen).toStdString());
    // The entry the user chose last, as the handler may read it back.
    QCOMPARE(settings.filter_index, 3);

    // Cancel leaves the settings as they were.
    settings.file_name = "keep";
    // chose is still true from the first run, so the check below passes only if this call returned
    // false.
    QVERIFY(qt_support::with_next_modal<QFileDialog>([&] { chose = shell.run_open_dialog(settings); },
                                                     [&](QFileDialog* box) { box->reject(); }));
    QVERIFY(!chose);
    QCOMPARE(settings.file_name, std::string("keep"));
  }

  // The dialog opens in the folder it is given, shows the files of the chosen entry only, an
  // upper-case extension among them, and a folder that is gone leaves it where Qt puts it.
  void file_dialog_folder_and_filter_data() {
    QTest::addColumn<int>("filter_index");
    QTest::addColumn<QStringList>("listed");
    // The folder "sub" is expected in each row: name filters apply to files, and folders stay
    // visible for navigation.
    QTest::newRow("MP3") << 1 << QStringList({"Track01.mp3", "Track02.MP3", "Track03.Mp3", "sub"});
    QTest::newRow("tune file") << 2 << QStringList({"album.ASX", "sub"});
    QTest::newRow("all") << 3
                         << QStringList({"Track01.mp3", "Track02.MP3", "Track03.Mp3", "album.ASX", "notes.txt", "sub"});
  }
  void file_dialog_folder_and_filter() {
    QFETCH(int, filter_index);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // The extensions differ in case on purpose, so that a filter matching case exactly would lose
    // Track02.MP3, Track03.Mp3 and album.ASX.
    for (const char* name : {"Track01.mp3", "Track02.MP3", "Track03.Mp3", "album.ASX", "notes.txt"})
      QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("sub");
    QWidget owner;
    tunaro_qt::QtShell shell(&owner);
    toolkit::OpenDialog settings;
    settings.filter = filter;
    settings.filter_index = filter_index;
    // Here the folder comes through initial_dir with file_name left alone, whereas the test above
    // passes it through file_name.
    settings.initial_dir = QFile::encodeName(dir.path() + "/").toStdString();
    QString folder;
    QStringList shown;
    QVERIFY(qt_support::with_next_modal<QFileDialog>([&] { shell.run_open_dialog(settings); },
                                                     [&](QFileDialog* box) {
                                                       folder = box->directory().absolutePath();
                                                       auto* view = box->findChild<QListView*>("listView");
                                                       const auto names = [&] {
                                                         QStringList found;
                                                         // The model is a tree, so rows are counted under the
                                                         // view's root, the folder on display. The root is
                                                         // fetched anew on each call because the listing
                                                         // fills in while the test waits.
                                                         const QModelIndex root = view->rootIndex();
                                                         for (int r = 0; r < view->model()->rowCount(root); ++r)
                                                           found << view->model()->index(r, 0, root).data().toString();
                                                         // Sorting makes the comparison independent of the
                                                         // view's own order. It goes by character code, so
                                                         // "Track01.mp3" comes before "album.ASX", and the
                                                         // expected lists are written in that order.
                                                         found.sort();
                                                         return found;
                                                       };
                                                       // Listed by a thread of the dialog's. (Not QTRY_COMPARE: Qt
                                                       // 6.8's expansion narrows its timeout, an error with -Wconversion.)
                                                       static_cast<void>(QTest::qWaitFor([&] { return names() == listed; }, 10000));
                                                       // Read once more after the wait, so that a timeout
                                                       // ends in a comparison showing what was really
                                                       // listed. The 10000 ms wait stays below the 20000 ms
                                                       // after which with_next_modal() fails an open
                                                       // dialog.
                                                       shown = names();
                                                       box->reject();
                                                     }));
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(shown, listed);

    // A folder that is gone: the dialog still opens.
    settings.initial_dir = QFile::encodeName(dir.filePath("gone/")).toStdString();
    QVERIFY(qt_support::with_next_modal<QFileDialog>([&] { shell.run_open_dialog(settings); },
                                                     [&](QFileDialog* box) {
                                                       folder = box->directory().absolutePath();
                                                       box->reject();
                                                     }));
    // absolutePath() has no trailing slash, so the missing folder would end in "gone" exactly.
    // Which folder Qt falls back to is left open.
    QVERIFY(!folder.endsWith("gone"));
  }

  // Enum values travel as int and are cast back in message_boxes(). shown_icon is Qt's icon,
  // numbered separately from the toolkit's icon in the first column.
  void message_boxes_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");  // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shown_icon");
    QTest::newRow("error") << int(Icon::error) << int(Buttons::ok) << int(QMessageBox::Ok) << int(Answer::ok)
                           << int(QMessageBox::Critical);
    QTest::newRow("yes") << int(Icon::question) << int(Buttons::yes_no) << int(QMessageBox::Yes) << int(Answer::yes)
                         << int(QMessageBox::Question);
    QTest::newRow("no") << int(Icon::question) << int(Buttons::yes_no) << int(QMessageBox::No) << int(Answer::no)
                        << int(QMessageBox::Question);
    // Escaping a question answers No, the answer that ends the command.
    QTest::newRow("escape") << int(Icon::question) << int(Buttons::yes_no) << 0 << int(Answer::no)
                            << int(QMessageBox::Question);
    QTest::newRow("notice") << int(Icon::information) << int(Buttons::ok) << int(QMessageBox::Ok) << int(Answer::ok)
                            << int(QMessageBox::Information);
  }
  void message_boxes() {
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, answer);
    QFETCH(int, shown_icon);
    QWidget owner;
    owner.show();
    tunaro_qt::QtShell shell(&owner);
    // No row expects closed, so a result that was not assigned cannot pass. The -1 in seen_icon
    // serves the same end, being no QMessageBox icon.
    Answer got = Answer::closed;
    QMessageBox::StandardButtons offered;
    QString text, title;
    int seen_icon = -1;
    QWidget* parent = nullptr;
    QVERIFY(qt_support::with_next_modal<QMessageBox>(
        [&] {
          // The text holds a tag, an entity and a line break, and must reach the box unchanged,
          // neither escaped nor stripped.
          got = shell.message_box("1行目 <b>&amp;</b>\n2行目", "Tunaro", static_cast<Icon>(icon),
                                  static_cast<Buttons>(buttons));
        },
        [&](QMessageBox* box) {
          offered = box->standardButtons();
          text = box->text();
          title = box->windowTitle();
          seen_icon = box->icon();
          parent = box->parentWidget();
          // 0 is QMessageBox::NoButton, so it cannot be mistaken for a button a row wants pressed.
          if (press)
            box->button(static_cast<QMessageBox::StandardButton>(press))->click();
          else
            QTest::keyClick(box, Qt::Key_Escape);
        }));
    QCOMPARE(int(got), answer);
    QCOMPARE(seen_icon, shown_icon);
    QCOMPARE(title, QString("Tunaro"));
    // The box must belong to the widget given to the shell's constructor.
    QCOMPARE(parent, &owner);
    QCOMPARE(text, QString("1行目 <b>&amp;</b>\n2行目"));
    // The whole set is compared, so an extra button fails as surely as a missing one.
    QCOMPARE(offered, buttons == int(Buttons::ok) ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                                  : QMessageBox::Yes | QMessageBox::No);
  }

  // Follows the pointer through one command: none, wait, arrow while a question is open, wait
  // again, none.
  void busy_pointer() {
    QWidget owner;
    tunaro_qt::QtShell shell(&owner);
    // Override cursors form a stack shared by the whole application, and overrideCursor() is null
    // when it is empty. Starting from empty gives the final check its meaning.
    QVERIFY(!QApplication::overrideCursor());
    shell.set_busy(true);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Blank is neither shape the test expects, so a value left unset would fail.
    Qt::CursorShape during_question = Qt::BlankCursor;
    QVERIFY(qt_support::with_next_modal<QMessageBox>(
        [&] { shell.message_box("?", "Tunaro", Icon::question, Buttons::yes_no); },
        [&](QMessageBox* box) {
          // Read while the box is open, since the arrow should last no longer than the question.
          during_question = QApplication::overrideCursor()->shape();
          box->button(QMessageBox::Yes)->click();
        }));
    QCOMPARE(during_question, Qt::ArrowCursor);
    // message_box() itself has to bring the wait pointer back; the test makes no second
    // set_busy(true) call.
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    shell.set_busy(false);
    QVERIFY(!QApplication::overrideCursor());
  }
};

// Expands to main(), which sets up the private home before QApplication and installs the modal
// watch that with_next_modal() relies on. The status is also 1 if the run's settings reached
// outside that home.
TUNARO_QTEST_MAIN(ShellTest)
#include "shell_test.moc"
