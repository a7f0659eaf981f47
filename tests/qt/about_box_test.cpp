// The About box: built fresh on every click of sbtnHelp, closed by OK or its close box,
// never by Enter or Escape, and gone afterwards.
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

#include <memory>

#include "app/qt/about_box.h"
#include "app/qt/main_window.h"
#include "app/version.h"
#include "support/qt_test_main.h"

using tunaro_qt::TfrmAbout;

// Each test slot runs between init() and cleanup(), so it gets a main window of its own, already
// on screen. The layout test builds the box directly; the other opens it twice through the button,
// as a user would, and closes it a different way each time.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<tunaro_qt::MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void layout_of_the_box() {
    TfrmAbout box;
    QCOMPARE(box.objectName(), QString("frmAbout"));
    QCOMPARE(box.windowTitle(), QString("Tunaro について"));
    QCOMPARE(box.size(), QSize(274, 74));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
    QCOMPARE(box.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(QFontInfo(box.font()).family(), QString("IPAPGothic"));

    auto* image = box.findChild<QLabel*>("Image1");
    QCOMPARE(image->geometry(), QRect(8, 12, 32, 32));
    QCOMPARE(image->pixmap().size(), QSize(32, 32));
    const auto label = [&](const char* name) { return box.findChild<QLabel*>(name); };
    QCOMPARE(label("Label1")->text(), QString("Tunaro\u3000V") + QString::fromLatin1(app::version));
    QCOMPARE(label("Label1")->pos(), QPoint(88, 8));
    QCOMPARE(label("Label2")->text(), QString("Tunaro <mail@x.test>"));
    QCOMPARE(label("Label2")->pos(), QPoint(68, 28));
    QCOMPARE(label("Label2")->width(), 126);
    // This label's width is fixed, so a longer text or a wider font would be cut off; the size
    // hint is the width the text really needs.
    QVERIFY(label("Label2")->sizeHint().width() <= 126);
    QCOMPARE(label("Label3")->text(), QString("https://tunaro.example.org/"));
    QCOMPARE(label("Label3")->pos(), QPoint(36, 52));

    auto* ok = box.findChild<QToolButton*>("SpeedButton1");
    QCOMPARE(ok->geometry(), QRect(230, 9, 35, 29));
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->font().underline());
    QVERIFY(ok->autoRaise());
    QVERIFY(ok->icon().isNull());
    // Labels sized to their texts stay clear of the picture, the button and the edges.
    for (auto* shown : {label("Label1"), label("Label2"), label("Label3")}) {
      // Label2 is 126 wide whatever its text, so only its height can be held to the size hint.
      if (shown != label("Label2")) QCOMPARE(shown->size(), shown->sizeHint());
      QCOMPARE(shown->height(), shown->sizeHint().height());
      QVERIFY2(!shown->geometry().intersects(ok->geometry()), qPrintable(shown->objectName()));
      // Label3 is the close one: it starts at x = 36, left of the picture's right edge at 8 + 32 =
      // 40, and clears it only because the picture ends at y = 12 + 32 = 44 and the label starts
      // at 52.
      QVERIFY2(!shown->geometry().intersects(image->geometry()), qPrintable(shown->objectName()));
      QVERIFY(box.rect().contains(shown->geometry()));
    }
    // With no child able to take the focus, Enter or the space bar has no focused button to press.
    for (QWidget* child : box.findChildren<QWidget*>()) QCOMPARE(child->focusPolicy(), Qt::NoFocus);
  }

  void fresh_box_on_every_click_closed_either_way() {
    auto* help = window_->findChild<QToolButton*>("sbtnHelp");
    QVERIFY(window_->findChildren<TfrmAbout*>().isEmpty());

    // A QPointer turns null when its object is deleted, so after the click it tells a destroyed
    // box from one merely hidden.
    QPointer<TfrmAbout> first;
    bool stayed_open = false;
    QVERIFY(qt_support::with_next_modal<TfrmAbout>([&] { help->click(); }, [&](TfrmAbout* box) {
      first = box;
      QVERIFY(box->isModal() || box->windowModality() != Qt::NonModal);
      check_centred(box);
      QTest::keyClick(box, Qt::Key_Return);
      QTest::keyClick(box, Qt::Key_Enter);
      QTest::keyClick(box, Qt::Key_Escape);
      // Read before OK is clicked, while the three keys are the only thing that could have closed
      // the box. It is checked outside, because a failing QVERIFY here would leave only the
      // lambda.
      stayed_open = box->isVisible();
      QTest::mouseClick(box->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    }));
    QVERIFY(stayed_open);
    QVERIFY(first.isNull());
    QVERIFY(window_->findChildren<TfrmAbout*>().isEmpty());

    bool fresh = false;
    QVERIFY(qt_support::with_next_modal<TfrmAbout>([&] { help->click(); }, [&](TfrmAbout* box) {
      // The four labels are the picture and the three texts. The null check shows that the first
      // box was gone before this one was looked at.
      fresh = first.isNull() && box->findChildren<QLabel*>().size() == 4;
      check_centred(box);
      box->close();  // the close box
    }));
    QVERIFY(fresh);
    QVERIFY(window_->findChildren<TfrmAbout*>().isEmpty());
    QVERIFY(window_->isVisible());
  }

 private:
  static void check_centred(QWidget* box) {
    const QRect screen = box->screen()->geometry();
    const QRect frame = box->frameGeometry();
    // QRect::center() rounds to whole pixels, so a centred box may still be one pixel off.
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
  }

  std::unique_ptr<tunaro_qt::MainWindow> window_;
};

TUNARO_QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
