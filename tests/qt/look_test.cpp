// The window as a desktop shows it beyond its own layout: Qt's standard texts in Japanese,
// the fonts recognised under a Japanese locale, and the grid's number column drawn whole at
// the desktop's scale factor. Run once per scale factor (QT_SCALE_FACTOR), under LANG=ja_JP.UTF-8.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <string>

#include "app/qt/main_window.h"
#include "support/qt_test_main.h"

using toolkit::Answer;
using toolkit::Buttons;
using toolkit::Icon;

namespace {

// Kana or kanji: Qt's English text would have neither. The exact words are the
// translators', and may change between Qt releases.
bool japanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3040 && c.unicode() <= 0x9fff; });
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  // Under a Japanese locale fontconfig names the fonts IPAゴシック and IPA Pゴシック: still
  // the fonts asked for. A family that is not there is still missing.
  void fonts_recognised_by_any_of_their_names() {
    QVERIFY(tunaro_qt::has_family(tunaro_qt::ui_font()));
    QVERIFY(tunaro_qt::has_family(tunaro_qt::fixed_font()));
    QVERIFY(!tunaro_qt::has_family(QFont(QStringLiteral("No Such Gothic"))));
  }

  void message_box_buttons_are_japanese() {
    tunaro_qt::QtShell shell(nullptr);
    const auto buttons_of = [&](Buttons buttons) {
      QStringList texts;
      const bool seen = qt_support::with_next_modal<QMessageBox>(
          [&] { shell.message_box("text", "Tunaro", Icon::question, buttons); },
          [&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) texts << button->text();
            box->reject();
          });
      return seen ? texts : QStringList{"(no box)"};
    };
    const QStringList yes_no = buttons_of(Buttons::yes_no);
    QCOMPARE(yes_no.size(), 2);
    QVERIFY2(std::all_of(yes_no.begin(), yes_no.end(), japanese), qPrintable(yes_no.join(' ')));
    QVERIFY(yes_no[0].startsWith(QStringLiteral("はい")));
    QCOMPARE(buttons_of(Buttons::ok), QStringList{"OK"});
  }

  void file_dialog_is_japanese() {
    tunaro_qt::QtShell shell(nullptr);
    toolkit::OpenDialog dialog;
    dialog.title = "Open";
    QString open, cancel, look_in;
    QVERIFY(qt_support::with_next_modal<QFileDialog>([&] { shell.run_open_dialog(dialog); }, [&](QFileDialog* box) {
      auto* buttons = box->findChild<QDialogButtonBox*>();
      open = buttons->button(QDialogButtonBox::Open)->text();
      cancel = buttons->button(QDialogButtonBox::Cancel)->text();
      look_in = box->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
      box->reject();
    }));
    for (const QString& text : {open, cancel, look_in}) QVERIFY2(japanese(text), qPrintable(text));
  }

  // Every pixel of every row number, drawn unclipped where the header draws it, is drawn
  // by the header too: a clipped top (a 7 that looks like a slash) or an elided number
  // ("1…") leaves some out.
  void number_column_drawn_whole() {
    tunaro_qt::MainWindow window;
    toolkit::StringGrid& grid = window.form().StringGrid1;
    for (int row = 1; row < grid.row_count(); ++row) grid.set_cell(0, row, std::to_string(row + 70));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<QTableView*>(QStringLiteral("StringGrid1"));
    QHeaderView* header = view->verticalHeader();
    QWidget* area = header->viewport();
    const QImage shown = area->grab().toImage();

    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.setFont(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int rows = 0;
    for (int section = 0; section < header->count(); ++section) {
      const int top = header->sectionViewportPosition(section), height = header->sectionSize(section);
      if (top < 0 || top + height > area->height()) continue;
      painter.drawText(QRect(margin, top, area->width() - 2 * margin, height),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       view->model()->headerData(section, Qt::Vertical).toString());
      ++rows;
    }
    painter.end();
    QVERIFY2(rows >= 20, qPrintable(QStringLiteral("only %1 rows shown whole").arg(rows)));

    int missing = 0;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        missing += qGray(expected.pixel(x, y)) < 128 && qGray(shown.pixel(x, y)) >= 128;
    QVERIFY2(missing == 0, qPrintable(QStringLiteral("%1 pixels of the numbers not drawn at scale %2")
                                          .arg(missing)
                                          .arg(shown.devicePixelRatio())));
  }
};

TUNARO_QTEST_MAIN(LookTest)
#include "look_test.moc"
