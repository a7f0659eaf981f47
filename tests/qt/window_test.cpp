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
#include <QInputMethodEvent>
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
#include "series/series_path.h"
#include "sjis/lead_byte.h"
#include "support/files.h"
#include "support/qt_test_main.h"
#include "support/qt_view_driver.h"
#include "window_behaviour/behaviours.h"

using qt_support::to_sjis;
using tunaro_qt::MainWindow;

namespace {

// The 30 cells under the ruler, "+" where the ruler has one, half-width and full-width
// characters (kana, kanji, Greek, Cyrillic, line drawing, NEC specials) in between.
const char* const marked_text = "+ｱあ+漢字+aｲあ+Ωя+─ｳb+①・+";

// x of each "+" of a text, found as the column where drawing it with and without its
// "+" differs most, in the coordinates of widget's parent.
QList<int> plus_columns(QWidget* widget, const std::function<void(bool with_plus)>& set_text) {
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

QString without_plus(QString text, QChar instead) { return text.replace(u'+', instead); }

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
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  // Keys go to the active window's focus widget. Qt 6.5 deprecates setting the active window
  // directly; asking the platform and waiting works on every Qt 6.
  [[nodiscard]] bool activate() {
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }

  // The form as the tune file and the series Track01.. (files of them) in dir leave it.
  TfrmMain& ready_to_write(const QTemporaryDir& dir, int files) {
    TfrmMain& form = window_->form();
    form.edtASX.set_text(QFile::encodeName(dir.filePath("album.asx")).toStdString());
    form.edtBase.set_text(QFile::encodeName(dir.filePath("Track")).toStdString());
    form.edtBaseNum.set_text("01");
    form.edtMp3Num.set_text(series::two_digits(files));
    form.edtAsxNum.set_text(std::to_string(files));
    form.edtYear.set_text("2001");
    return form;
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

  void ruler_marks_stand_over_the_cells_of_the_fields_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("artist") << "edtArtist";
    QTest::newRow("album") << "edtAlbum";
    QTest::newRow("genre") << "edtGenre";
  }
  void ruler_marks_stand_over_the_cells_of_the_fields() {
    QFETCH(QString, field);
    auto* ruler = window_->findChild<QLabel*>("Label7");
    const QString ruler_text = ruler->text();
    const QList<int> ruler_marks = plus_columns(ruler, [&](bool plus) {
      ruler->setText(plus ? ruler_text : without_plus(ruler_text, u'-'));
    });
    ruler->setText(ruler_text);
    QCOMPARE(ruler_marks.size(), 7);

    toolkit::Edit& control = field == "edtArtist" ? window_->form().edtArtist
                             : field == "edtAlbum" ? window_->form().edtAlbum
                                                   : window_->form().edtGenre;
    auto* edit = window_->findChild<QLineEdit*>(field);
    const QList<int> field_marks = plus_columns(edit, [&](bool plus) {
      control.set_text(to_sjis(plus ? marked_text : without_plus(marked_text, u' ').toUtf8().constData()));
      edit->setCursorPosition(0);
    });
    QCOMPARE(field_marks, ruler_marks);
  }

  void grid_heading_ruler_stands_over_the_title_cells() {
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    toolkit::StringGrid& cells = window_->form().StringGrid1;
    const char* heading = "----+----+----+----+----+----+";
    const QList<int> heading_marks = plus_columns(grid->horizontalHeader(), [&](bool plus) {
      cells.set_cell(1, 0, plus ? heading : std::string(30, '-'));
    });
    QCOMPARE(heading_marks.size(), 6);
    // Row 1's title, with its "+" at the 5th, 10th … 30th cells.
    const std::string title = to_sjis("ｱｲあ+漢字+aｲあ+Ωя+─ｳb+①・+");
    const QString title_without = without_plus(QString::fromUtf8("ｱｲあ+漢字+aｲあ+Ωя+─ｳb+①・+"), u' ');
    const QList<int> title_marks = plus_columns(grid->viewport(), [&](bool plus) {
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

  void handler_error_goes_to_the_default_display() {
    QString shown, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const bool seen = qt_support::with_next_modal<QMessageBox>(
        [&] {
          window_->run_handler([&] {
            window_->form().edtYear.set_text("20x1");
            throw toolkit::ConvertError("'20x1' は整数ではありません");
          });
        },
        [&](QMessageBox* box) {
          shown = box->text();
          title = box->windowTitle();
          icon = box->icon();
          box->button(QMessageBox::Ok)->click();
        });
    QVERIFY(seen);
    QCOMPARE(shown, QString("'20x1' は整数ではありません."));
    QCOMPARE(title, QString("Tunaro"));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->findChild<QLineEdit*>("edtYear")->text(), QString("20x1"));
  }

  // A file the write cannot use: the box says which and, under it, why.
  void a_failed_file_shows_its_reason_in_the_box() {
    QTemporaryDir dir;
    QFile track(dir.filePath("Track01.mp3"));
    QVERIFY(track.open(QIODevice::WriteOnly));
    track.close();
    QVERIFY(track.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TfrmMain& form = ready_to_write(dir, 1);
    QString text, reason;
    QVERIFY(qt_support::with_next_modal<QMessageBox>(
        [&] { window_->findChild<QToolButton*>("sbtnExec")->click(); },
        [&](QMessageBox* box) {
          text = box->text();
          reason = box->informativeText();
          box->button(QMessageBox::Ok)->click();
        }));
    QCOMPARE(text, QString("[%1]に書き込めません").arg(dir.filePath("Track01.mp3")));
    QCOMPARE(reason, QString("読み取り専用です"));
    QCOMPARE(form.last_write_outcome(), std::optional(writer::WriteOutcome::stopped));
  }

  // The closing notice says how many files failed, and only when some did.
  void closing_notice_counts_the_failed_files_data() {
    QTest::addColumn<bool>("second_fails");
    QTest::newRow("every file written") << false;
    QTest::newRow("the second is no MP3") << true;
  }
  void closing_notice_counts_the_failed_files() {
    QFETCH(bool, second_fails);
    QTemporaryDir dir;
    const auto path = [&](int n) { return QFile::encodeName(dir.filePath(QString("Track0%1.mp3").arg(n))).toStdString(); };
    testing_support::write_file(path(1), testing_support::mpeg_audio(4, 1));
    testing_support::write_file(path(2), second_fails ? std::string("This is not music.\n") : testing_support::mpeg_audio(4, 2));
    TfrmMain& form = ready_to_write(dir, 2);
    QStringList texts;
    QMessageBox::Icon last_icon = QMessageBox::NoIcon;
    const auto answer = [&](QMessageBox* box) {
      texts << box->text();
      last_icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    };
    std::vector<std::function<void(QMessageBox*)>> acts(second_fails ? 2 : 1, answer);
    QVERIFY(qt_support::with_next_modals<QMessageBox>([&] { window_->findChild<QToolButton*>("sbtnExec")->click(); },
                                                      acts));
    QCOMPARE(texts.last(), second_fails ? QString("処理完了\n2個のﾌｧｲﾙのうち1個の書き込みに失敗しました") : QString("処理完了"));
    QCOMPARE(last_icon, QMessageBox::Information);
    QCOMPARE(form.last_write_outcome(),
             std::optional(second_fails ? writer::WriteOutcome::failed : writer::WriteOutcome::completed));
  }

  void form_create_error_leaves_the_window() {
    window_.reset();
    ThrowingTags tags;
    std::unique_ptr<MainWindow> window;
    QString shown;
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

  void import_button_runs_its_handler_through_the_dialog_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("album") << "album_crlf.asx";
    QTest::newRow("rows past 29") << "high_index.asx";
  }
  void import_button_runs_its_handler_through_the_dialog() {
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QString("曲情報.asx"));
    QVERIFY(QFile::copy(QString(TUNARO_TEST_DATA "/asx/") + fixture, copy));
    QString title;
    QVERIFY(qt_support::with_next_modal<QFileDialog>(
        [&] { window_->findChild<QToolButton*>("sbtnASX")->click(); },
        [&](QFileDialog* box) {
          title = box->windowTitle();
          qt_support::choose_file(box, copy);
        }));
    QCOMPARE(title, QString("ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい"));

    TfrmMain& form = window_->form();
    const auto shown = [](const std::string& bytes) { return QString::fromStdString(sjis::to_utf8_lossy(bytes)); };
    QCOMPARE(window_->findChild<QLineEdit*>("edtASX")->text(), copy);
    QCOMPARE(window_->findChild<QLineEdit*>("edtArtist")->text(), shown(form.edtArtist.text()));
    QCOMPARE(window_->findChild<QLineEdit*>("edtAsxNum")->text(), shown(form.edtAsxNum.text()));
    QVERIFY(!form.edtAsxNum.text().empty());
    auto* grid = window_->findChild<QTableView*>("StringGrid1");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("----+----+----+----+----+----+"));
    for (int row = 1; row <= 29; ++row) {
      QCOMPARE(grid->model()->index(row - 1, 0).data().toString(), shown(form.StringGrid1.cell(1, row)));
      QCOMPARE(grid->model()->headerData(row - 1, Qt::Vertical).toString(), shown(form.StringGrid1.cell(0, row)));
    }
    if (fixture == "high_index.asx") {
      // Every row the tune file fills is there to see and correct, the last one (row 99) too.
      QCOMPARE(grid->model()->rowCount(), 99);
      QCOMPARE(grid->model()->index(28, 0).data().toString(), QString("t28"));
      QCOMPARE(grid->model()->index(29, 0).data().toString(), QString("t29"));
      QCOMPARE(grid->model()->index(98, 0).data().toString(), QString("t98"));
      QCOMPARE(grid->model()->headerData(98, Qt::Vertical).toString(), QString("99"));
      QCOMPARE(form.StringGrid1.cell(1, 30), std::string("t29"));
      // The Down key walks to it and the grid scrolls with it; the title is edited in place.
      QVERIFY(activate());
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(0, 0));
      for (int i = 0; i < 98; ++i) QTest::keyClick(grid, Qt::Key_Down);
      QCOMPARE(grid->currentIndex().row(), 98);
      const QRect last = grid->visualRect(grid->currentIndex());
      QVERIFY(last.top() >= 0 && last.bottom() < grid->viewport()->height());
      QTest::keyClick(grid, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      QTest::keyClicks(editor, "Finale");
      QTest::keyClick(editor, Qt::Key_Return);
      static_cast<void>(QTest::qWaitFor([&] { return form.StringGrid1.cell(1, 99) == "Finale"; }));
      QCOMPARE(form.StringGrid1.cell(1, 99), std::string("Finale"));
    } else {
      QCOMPARE(grid->model()->rowCount(), 29);
      QVERIFY(!form.edtArtist.text().empty());
      QVERIFY(!grid->model()->index(0, 0).data().toString().isEmpty());
    }
  }

  // The tune file's dialog opens where the last tune file was, the MP3 dialog where the
  // last MP3 was or else beside the tune file.
  void dialogs_open_where_the_files_are() {
    QTemporaryDir music;
    const QString asx = music.filePath("album.asx");
    QVERIFY(QFile::copy(QString(TUNARO_TEST_DATA "/asx/album_crlf.asx"), asx));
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
      return seen ? folder : QString("(no dialog)");
    };
    const QString started = open("sbtnASX", {});
    QVERIFY(started != QDir(music.path()).absolutePath());
    open("sbtnASX", asx);
    QCOMPARE(open("sbtnASX", {}), QDir(music.path()).absolutePath());
    QCOMPARE(open("sbtnMP3", {}), QDir(music.path()).absolutePath());
  }

  void files_dropped_on_the_window_or_a_field_do_the_buttons_work() {
    QTemporaryDir dir;
    const QString asx = dir.filePath("曲情報.ASX");
    QVERIFY(QFile::copy(QString(TUNARO_TEST_DATA "/asx/album_crlf.asx"), asx));
    for (const char* name : {"Track01.mp3", "Track02.mp3"}) QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QFile(dir.filePath("notes.pdf")).open(QIODevice::WriteOnly);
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
    const std::string artist_read = form.edtArtist.text();

    // On an edit field a file is a file, not text for the field.
    QVERIFY(drop(artist, {dir.filePath("Track01.mp3")}));
    QCOMPARE(form.edtBase.text(), QFile::encodeName(dir.filePath("Track")).toStdString());
    QCOMPARE(form.edtMp3Num.text(), std::string("02"));
    QCOMPARE(form.edtArtist.text(), artist_read);

    QString said;
    QVERIFY(qt_support::with_next_modal<QMessageBox>([&] { drop(window_.get(), {dir.filePath("notes.pdf")}); },
                                                     [&](QMessageBox* box) {
                                                       said = box->text();
                                                       box->button(QMessageBox::Ok)->click();
                                                     }));
    QCOMPARE(said, QString("拡張子がmp3のﾌｧｲﾙを指定してください"));
    QCOMPARE(form.edtMp3Num.text(), std::string("02"));

    // Text that is not a file is none of the window's business.
    QMimeData text;
    text.setText("words");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }

  void every_button_has_a_key_named_in_its_tool_tip_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("opens");  // the title of the modal window it opens
    QTest::newRow("tune file") << "sbtnASX" << QKeySequence(Qt::CTRL | Qt::Key_O)
                               << "ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい";
    QTest::newRow("mp3") << "sbtnMP3" << QKeySequence(Qt::CTRL | Qt::Key_M) << "MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。";
    QTest::newRow("write") << "sbtnExec" << QKeySequence(Qt::CTRL | Qt::Key_S) << "Tunaro";
    QTest::newRow("about") << "sbtnHelp" << QKeySequence(Qt::Key_F1) << "Tunaro について";
  }
  void every_button_has_a_key_named_in_its_tool_tip() {
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    QFETCH(QString, opens);
    auto* shown = window_->findChild<QToolButton*>(button);
    // Its first line: keys without a button of their own follow on lines of their own.
    QVERIFY2(shown->toolTip().section('\n', 0, 0).endsWith(" (" + key.toString(QKeySequence::NativeText) + ")"),
             qPrintable(shown->toolTip()));
    QCOMPARE(shown->focusPolicy(), Qt::NoFocus);
    // From any field, the grid's cell editor included.
    QVERIFY(activate());
    window_->findChild<QLineEdit*>("edtYear")->setFocus();
    QString title;
    QVERIFY(qt_support::with_next_modal(
        [&] { QTest::keySequence(QApplication::focusWidget(), key); },
        [&](QDialog* box) {
          title = box->windowTitle();
          box->done(QDialog::Rejected);
        }));
    QCOMPARE(title, opens);
  }

  void tags_key_named_on_the_series_button() {
    auto* button = window_->findChild<QToolButton*>("sbtnMP3");
    const QString key = QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText);
    QVERIFY2(button->toolTip().section('\n', 1, 1).endsWith(" (" + key + ")"), qPrintable(button->toolTip()));
    QVERIFY(activate());
    window_->findChild<QLineEdit*>("edtYear")->setFocus();
    QString text;
    QVERIFY(qt_support::with_next_modal(
        [&] { QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_T)); },
        [&](QDialog* box) {
          text = qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString();
          box->done(QDialog::Accepted);
        }));
    QCOMPARE(text, QString("MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。"));
  }

  void help_button_runs_its_handler() {
    int about_boxes = 0;
    const bool seen = qt_support::with_next_modal(
        [&] { window_->findChild<QToolButton*>("sbtnHelp")->click(); },
        [&](QDialog* box) {
          ++about_boxes;
          box->close();
        });
    QVERIFY(seen);
    QCOMPARE(about_boxes, 1);
  }

 private:
  std::unique_ptr<MainWindow> window_;
};

TUNARO_QTEST_MAIN(WindowTest)
#include "window_test.moc"
