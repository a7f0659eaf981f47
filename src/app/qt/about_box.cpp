/*
 * Builds the About box as a fixed-size dialog whose children stand at fixed pixel positions. The
 * constructor creates the picture, three labels and the OK button, then takes the keyboard focus
 * away from them, so key presses go to the dialog itself. There keyPressEvent swallows Enter and
 * Escape, which leaves the OK button and the window's own close button to end the box. showEvent
 * centres it on its screen.
 */
#include "app/qt/about_box.h"

#include "app/version.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include "app/qt/look.h"
#include "app/qt/pictures.h"

namespace tunaro_qt {
namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* shown = new QLabel(text, parent);
  shown->setObjectName(QString::fromLatin1(name));
  // Plain text keeps Qt from taking the angle brackets in the contact line for markup.
  shown->setTextFormat(Qt::PlainText);
  shown->move(left, top);
  shown->adjustSize();
  return shown;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("Tunaro について"));
  // CustomizeWindowHint turns off the default title bar hints, so the ones wanted are named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui_font());
  setFixedSize(274, 74);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setPixmap(QPixmap::fromImage(program_image(32)));
  image->setGeometry(8, 12, 32, 32);

  label(this, "Label1", QStringLiteral("Tunaro\u3000V") + QString::fromLatin1(app::version), 88, 8);
  // The layout's place and width; the text is short enough to fit there (a reserved domain).
  auto* contact = label(this, "Label2", QStringLiteral("Tunaro <mail@x.test>"), 68, 28);
  // This replaces the width that adjustSize gave the label and keeps its height.
  contact->resize(126, contact->height());
  label(this, "Label3", QStringLiteral("https://tunaro.example.org/"), 36, 52);

  auto* ok = new QToolButton(this);
  ok->setObjectName(QStringLiteral("SpeedButton1"));
  ok->setText(QStringLiteral("OK"));
  QFont underlined = font();
  underlined.setUnderline(true);
  ok->setFont(underlined);
  ok->setAutoRaise(true);
  ok->setFocusPolicy(Qt::NoFocus);
  ok->setGeometry(230, 9, 35, 29);
  connect(ok, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  // This has to stay after the last child is created, since a child added later would keep its own
  // focus policy.
  for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

void TfrmAbout::SpeedButton1Click() { close(); }

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* shown_on = screen()) {
    // Every showing is a new box, so this centres it each time; move() places the frame.
    const QRect area = shown_on->geometry();
    const QSize frame = frameGeometry().size();
    // The screen's own origin is added because a second screen need not start at 0: with an area
    // 1920 wide starting at x = 1920, a frame 280 wide goes to 1920 + 820 = 2740.
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
  }
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
      // QDialog's own handler would close the box on Escape and look for a default button on
      // Enter. Accepting the event here also keeps it from going on to the parent.
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace tunaro_qt
