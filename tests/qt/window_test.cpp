// The main window as the user meets it: its widgets, fonts and ruler, and the
// two-way tie to TfrmMain.
#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>
#include <memory>
#include <stdexcept>

#include "app/form_table.h"
#include "app/qt/grid_view.h"
#include "app/qt/main_window.h"
#include "sjis/lead_byte.h"
#include "support/qt_test_main.h"
#include "support/qt_view_driver.h"
#include "window_behaviour/behaviours.h"

using qt_support::to_sjis;
using tunaro_qt::MainWindow;

namespace {

using qt_support::plus_columns;
using qt_support::without_plus;

// Stands in for the tag library to make form creation fail part of the way through. Genre number 3
// throws and other numbers go on to the real lookup, so a caller that counts up from 0 gets three
// names before the error.
class ThrowingTags : public tags::TagLibrary {
 public:
  int genre_name(tags::TagInfo* info) override {
    if (info->genre_number == 3) throw std::runtime_error("tag library broke");
    return tags::TagLibrary::genre_name(info);
  }
};

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A new window for each run keeps text, focus and the last used folder of one test out of the
  // next. The tests grab pictures and send input, so the window has to be on screen first; if this
  // check fails, Qt Test skips the test body.
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Also runs after a failed test. A test may have emptied window_ itself, and reset() on an empty
  // pointer does nothing.
  void cleanup() { window_.reset(); }

  // Keys go to the active window's focus widget. Qt 6.5 deprecates setting the active window
  // directly; asking the platform and waiting works on every Qt 6.
  [[nodiscard]] bool activate() {
    // The result is returned for the caller to put in QVERIFY. A QVERIFY in here would leave only
    // this helper, and the test would go on without keyboard focus.
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }

  // The behaviours both windows share (tests/window_behaviour), against this window.
  void shared_behaviours_data() {
    QTest::addColumn<int>("index");
    const auto all = window_behaviour::behaviours();
    for (std::size_t i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << static_cast<int>(i);
  }
  void shared_behaviours() {
    QFETCH(int, index);
    qt_support::QtViewDriver view(*window_);
    for (const auto& failure : window_behaviour::run(window_behaviour::behaviours()[static_cast<std::size_t>(index)], view))
      QTest::qFail(failure.text.c_str(), failure.file, failure.line);
  }

  // What the form table leaves to the Qt widgets: read-only fields on the button face, picture
  // buttons with their icon beside the caption.
  void widgets_stand_where_the_form_table_puts_them() {
    const QColor button_face = window_->palette().color(QPalette::Button);
    for (const app::FormControl& control : app::form_controls()) {
      auto* widget = window_->findChild<QWidget*>(QString::fromLatin1(control.name));
      QVERIFY2(widget, control.name);
      if (control.edit && (window_->form().*control.edit).read_only())
        QCOMPARE(static_cast<QLineEdit*>(widget)->palette().color(QPalette::Base), button_face);
      if (control.kind != app::ControlKind::picture_button) continue;
      auto* button = qobject_cast<QToolButton*>(widget);
      QVERIFY2(button, control.name);
      if (*control.caption) QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
      QCOMPARE(button->iconSize(), QSize(17, 16));
      QVERIFY(!button->icon().isNull());
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
  }

  // Where the window first stands, its name and its icon.
  void fixed_window() {
    QCOMPARE(window_->objectName(), QString("frmMain"));
    QCOMPARE(window_->pos(), QPoint(215, 81));
    const auto sizes = window_->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
  }

  // The lists are plain lists with 12-px rows, not menus that cover the screen.
  void drop_down_lists() {
    for (const char* name : {"cmbGenre", "cmbRename"}) {
      auto* list = window_->findChild<QComboBox*>(name);
      QVERIFY(!list->isEditable());
      QCOMPARE(list->view()->sizeHintForRow(0), 12);
      QCOMPARE(list->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, list), 0);
    }
  }

  void fonts_chosen_and_measured() {
    QCOMPARE(QFontInfo(tunaro_qt::fixed_font()).family(), QString("IPAGothic"));
    QCOMPARE(QFontInfo(tunaro_qt::ui_font()).family(), QString("IPAPGothic"));
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    QCOMPARE(QFontInfo(grid->horizontalHeader()->font()).family(), QString("IPAGothic"));
    QCOMPARE(QFontInfo(grid->verticalHeader()->font()).family(), QString("IPAGothic"));

    auto* ruler = window_->findChild<QLabel*>("Label7");
    QCOMPARE(ruler->sizeHint().width(), 204);
    QCOMPARE(ruler->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(ruler->palette().color(QPalette::Window), window_->palette().color(QPalette::Active, QPalette::Highlight));

    // Every character of code page 932 takes 6 px a byte, drawn from the fixed font
    // itself: but for the user-defined area, which no font holds, and N-ary summation
    // (0x8794), missing from IPAGothic; both show as a box of the right width.
    const QFontMetrics fixed(tunaro_qt::fixed_font());
    int checked = 0;
    QStringList wrong;
    for (int first = 0x20; first <= 0xFC; ++first) {
      if (first == 0x7F) continue;
      const bool lead = sjis::is_lead_byte(static_cast<unsigned char>(first));
      for (int second = lead ? 0x40 : 0; second <= (lead ? 0xFC : 0); ++second) {
        std::string bytes(1, static_cast<char>(first));
        if (lead) bytes += static_cast<char>(second);
        const auto utf8 = sjis::to_utf8(bytes);
        if (!utf8) continue;
        const QString text = QString::fromStdString(*utf8);
        ++checked;
        const bool drawn = fixed.inFont(text[0]) || text[0].category() == QChar::Other_PrivateUse ||
                           text[0] == QChar(0x2211);
        if (fixed.horizontalAdvance(text) != 6 * static_cast<int>(bytes.size()) || !drawn)
          wrong << QString("U+%1").arg(text[0].unicode(), 4, 16, QChar(u'0'));
      }
    }
    QVERIFY2(checked > 7000, qPrintable(QString::number(checked)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 40).join(u' ')));
  }

  void grid_heading_ruler_stands_over_the_title_cells() {
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    toolkit::StringGrid& cells = window_->form().StringGrid1;
    const char* heading = "----+----+----+----+----+----+";
    const QList<int> heading_marks = plus_columns(grid->horizontalHeader(), [&](bool plus) {
      cells.set_cell(1, 0, plus ? heading : std::string(30, '-'));
    });
    // "----+" six times gives marks at cells 5, 10, 15, 20, 25 and 30. Unlike the ruler over the
    // fields, the heading has none at cell 1.
    QCOMPARE(heading_marks.size(), 6);
    // Row 1's title, with its "+" at the 5th, 10th … 30th cells.
    const std::string title = to_sjis("ｱｲあ+漢字+aｲあ+Ωя+─ｳb+①・+");
    // Built from the same characters as title, with each "+" turned into a space of the same
    // width, so only the marks differ between the two pictures.
    const QString title_without = without_plus(QString::fromUtf8("ｱｲあ+漢字+aｲあ+Ωя+─ｳb+①・+"), u' ');
    const QList<int> title_marks = plus_columns(grid->viewport(), [&](bool plus) {
      // Cells are addressed by column and then row. Column 1, row 1 is the first title, which the
      // view shows as its first body row.
      cells.set_cell(1, 1, plus ? title : to_sjis(title_without.toUtf8().constData()));
    });
    // Header and viewport both stand right of the vertical header, in the grid's coordinates.
    QCOMPARE(grid->viewport()->x(), grid->horizontalHeader()->x());
    QCOMPARE(title_marks, heading_marks);
  }

  // What the shared grid behaviour leaves to Qt's table view: the header views as the fixed
  // row and column, the corner painted, per-pixel scrolling.
  void grid_shape_and_cells() {
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    QCOMPARE(grid->model()->columnCount(), 1);
    QCOMPARE(grid->horizontalHeader()->height(), 15);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(grid->horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString());
    auto* corner = grid->findChild<QAbstractButton*>();
    const QImage blank_corner = corner->grab().toImage();
    window_->form().StringGrid1.set_cell(0, 0, "No.");
    QVERIFY(corner->grab().toImage() != blank_corner);
  }

  void cell_editor_draws_in_the_fixed_font() {
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    QVERIFY(activate());
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    grid->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(QFontInfo(editor->font()).family(), QString("IPAGothic"));
  }

  // A pasted line break is refused with the whole paste, not cut at.
  void pasted_line_break_is_refused() {
    auto* artist = window_->findChild<QLineEdit*>("edtArtist");
    window_->form().edtArtist.set_text("A");
    QApplication::clipboard()->setText(QString("a\nb"));
    artist->end(false);
    artist->paste();
    QCOMPARE(artist->text(), QString("A"));
    QCOMPARE(window_->form().edtArtist.text(), std::string("A"));
  }

  void form_create_error_leaves_the_window() {
    // Takes away the window made by init(), so that the one built below with the failing library
    // is the only one.
    window_.reset();
    // Declared before the window that holds a pointer to it. Locals are destroyed in reverse
    // order, so the window goes first and does not outlive the library.
    ThrowingTags tags;
    std::unique_ptr<MainWindow> window;
    QString shown;
    // The error box opens while the constructor is still running, so the construction itself has
    // to take place inside the modal helper.
    const bool seen = qt_support::with_next_modal<QMessageBox>(
        [&] { window = std::make_unique<MainWindow>(&tags); },
        [&](QMessageBox* box) {
          shown = box->text();
          box->button(QMessageBox::Ok)->click();
        });
    QVERIFY(seen);
    QCOMPARE(shown, QString("tag library broke."));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // What FormCreate wrote before the error stays.
    QCOMPARE(window->findChild<QComboBox*>("cmbGenre")->count(), 3);
  }

  // The tune file's dialog opens where the last tune file was, the MP3 dialog where the
  // last MP3 was or else beside the tune file.
  void dialogs_open_where_the_files_are() {
    QTemporaryDir music;
    const QString asx = music.filePath("album.asx");
    QVERIFY(QFile::copy(QString(TUNARO_TEST_DATA "/asx/album_crlf.asx"), asx));
    // Clicks the button and returns the folder in which its dialog opened. With an empty choose
    // the dialog is cancelled, which lets the folder be looked at without changing what is
    // remembered.
    const auto open = [&](const char* button, const QString& choose) {
      QString folder;
      const bool seen = qt_support::with_next_modal<QFileDialog>(
          [&] { window_->findChild<QToolButton*>(button)->click(); },
          [&](QFileDialog* box) {
            folder = box->directory().absolutePath();
            if (choose.isEmpty()) {
              box->reject();
              return;
            }
            qt_support::choose_file(box, choose);
          });
      // If no dialog appears, the text in brackets stands in the failure message in place of a
      // folder.
      return seen ? folder : QString("(no dialog)");
    };
    const QString started = open("sbtnASX", {});
    // The first dialog must not open in the music folder already, or finding it there later would
    // prove nothing.
    QVERIFY(started != QDir(music.path()).absolutePath());
    open("sbtnASX", asx);
    QCOMPARE(open("sbtnASX", {}), QDir(music.path()).absolutePath());
    // No MP3 has been chosen yet in this window, so the dialog falls back on the tune file's
    // folder.
    QCOMPARE(open("sbtnMP3", {}), QDir(music.path()).absolutePath());
  }

  void files_dropped_on_the_window_or_a_field_do_the_buttons_work() {
    QTemporaryDir dir;
    // The upper-case extension checks that letter case does not matter when a dropped file is
    // sorted by its kind.
    const QString asx = dir.filePath("曲情報.ASX");
    QVERIFY(QFile::copy(QString(TUNARO_TEST_DATA "/asx/album_crlf.asx"), asx));
    // The files only have to exist. Opening for writing creates them empty, and the temporary
    // QFile closes them again at once.
    for (const char* name : {"Track01.mp3", "Track02.mp3"}) QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QFile(dir.filePath("notes.pdf")).open(QIODevice::WriteOnly);
    // Sends a drag-enter and then the drop, straight to the given widget. A real drag does not
    // drop on a widget that refused the enter event, so a refusal ends it here with false.
    const auto drop = [&](QWidget* target, const QStringList& files) {
      QMimeData data;
      QList<QUrl> urls;
      for (const QString& file : files) urls << QUrl::fromLocalFile(file);
      data.setUrls(urls);
      const QPointF at(target->width() / 2, target->height() / 2);
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      if (!enter.isAccepted()) return false;
      QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &dropped);
      return dropped.isAccepted();
    };
    TfrmMain& form = window_->form();
    auto* artist = window_->findChild<QLineEdit*>("edtArtist");

    QVERIFY(drop(window_.get(), {asx}));
    QCOMPARE(window_->findChild<QLineEdit*>("edtASX")->text(), asx);
    QVERIFY(!form.edtAsxNum.text().empty());
    // Kept for comparison, to show that the file dropped on this field next does not change its
    // text.
    const std::string artist_read = form.edtArtist.text();

    // On an edit field a file is a file, not text for the field.
    QVERIFY(drop(artist, {dir.filePath("Track01.mp3")}));
    // The path is taken apart: Track01.mp3 without its extension and number leaves "Track" as the
    // base. The number becomes 02, from the last file of the series and not from the one dropped.
    QCOMPARE(form.edtBase.text(), QFile::encodeName(dir.filePath("Track")).toStdString());
    QCOMPARE(form.edtMp3Num.text(), std::string("02"));
    QCOMPARE(form.edtArtist.text(), artist_read);

    QString said;
    // The window accepts the PDF at first and complains in a box when it is dropped. The box is
    // modal, so the drop has to run inside the helper.
    QVERIFY(qt_support::with_next_modal<QMessageBox>([&] { drop(window_.get(), {dir.filePath("notes.pdf")}); },
                                                     [&](QMessageBox* box) {
                                                       said = box->text();
                                                       box->button(QMessageBox::Ok)->click();
                                                     }));
    QCOMPARE(said, QString("拡張子がmp3のﾌｧｲﾙを指定してください"));
    // The refused file leaves the series from the earlier drop as it was.
    QCOMPARE(form.edtMp3Num.text(), std::string("02"));

    // Text that is not a file is none of the window's business.
    QMimeData text;
    text.setText("words");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }

 private:
  // Owned here and replaced for each run by init(). It is null after cleanup() and in the test
  // that builds its own window, so the usual access through window_ is not possible there.
  std::unique_ptr<MainWindow> window_;
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included below, after the class, or the test's meta-object is missing when linking.
TUNARO_QTEST_MAIN(WindowTest)
#include "window_test.moc"
