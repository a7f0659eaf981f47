/*
 * Builds a small fixed-size dialog from a table of controls. The constructor sets up the window,
 * then passes each table entry to make(), which returns a picture, a text label or a flat button
 * with the dialog as its parent, so that Qt destroys them together. A click on a button closes the
 * dialog, and showing it centres it on its screen.
 */
#include "app/qt/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <stdexcept>

#include "app/form_table.h"
#include "app/qt/look.h"
#include "app/qt/pictures.h"

namespace tunaro_qt {
namespace {

QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

// A label sized to its text where the form gives no size.
QLabel* label(const app::FormControl& control, QWidget* parent) {
  auto* shown = new QLabel(text_of(control.caption), parent);
  shown->setTextFormat(Qt::PlainText);
  shown->move(control.at.left, control.at.top);
  shown->adjustSize();
  // A width or height of 0 in the table keeps what adjustSize() found: 0 by 20 gives the text's
  // own width and a height of 20.
  shown->resize(control.at.width ? control.at.width : shown->width(),
                control.at.height ? control.at.height : shown->height());
  return shown;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
  const app::FormWindow& shape = app::about_window;
  setObjectName(QString::fromLatin1(shape.name));
  setWindowTitle(text_of(shape.title));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui_font());
  setFixedSize(shape.at.width, shape.at.height);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  for (const app::FormControl& control : app::about_controls()) {
    QWidget* made = make(control);
    made->setObjectName(QString::fromLatin1(control.name));
  }
  // With no child taking the focus, key presses go to the dialog itself and so to keyPressEvent.
  for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

// The picture test must come before the plain label test, since both entries have the kind label.
// An entry that fits no branch throws, which stops the construction of the box.
QWidget* TfrmAbout::make(const app::FormControl& control) {
  const app::Rect96& at = control.at;
  if (control.kind == app::ControlKind::label && control.picture == app::Picture::program) {
    auto* image = new QLabel(this);
    image->setPixmap(QPixmap::fromImage(program_image(at.width)));
    image->setGeometry(at.left, at.top, at.width, at.height);
    return image;
  }
  if (control.kind == app::ControlKind::label) return label(control, this);
  if (control.kind == app::ControlKind::picture_button && control.flat) {
    auto* button = new QToolButton(this);
    button->setText(text_of(control.caption));
    QFont shown = font();
    shown.setUnderline(control.font == app::FontKind::ui_underlined);
    button->setFont(shown);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at.left, at.top, at.width, at.height);
    connect(button, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    return button;
  }
  throw std::logic_error("a control the About box cannot make");
}

void TfrmAbout::SpeedButton1Click() { close(); }

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* shown_on = screen()) {
    // Every showing is a new box, so this centres it each time; move() places the frame.
    const QRect area = shown_on->geometry();
    // The frame's size counts the title bar and borders: a 400-pixel frame on a 1920-pixel screen
    // starts 760 pixels from its left edge.
    const QSize frame = frameGeometry().size();
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
  }
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
      // Accepted without reaching QDialog, whose own handling would close the box on Escape.
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace tunaro_qt
