#include "app/qt/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMimeData>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/form_table.h"
#include "app/qt/bindings.h"
#include "app/qt/grid_view.h"
#include "app/qt/look.h"
#include "app/qt/pictures.h"
#include "app/window_place.h"

namespace tunaro_qt {
namespace {

// Captions and descriptions in the tables are UTF-8; object names and key names are read as
// Latin-1 instead.
QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

QPixmap picture_of(app::Picture picture) {
  switch (picture) {
    case app::Picture::floppy: return floppy_picture();
    case app::Picture::help: return help_picture();
    // A picture added to the enum shows as the folder until it gets a case here.
    default: return folder_picture();
  }
}

QLabel* label(const app::FormControl& control, QWidget* parent) {
  auto* shown = new QLabel(text_of(control.caption), parent);
  // Otherwise QLabel guesses the format, and a caption that looks like markup would be shown as
  // rich text.
  shown->setTextFormat(Qt::PlainText);
  shown->setAlignment((control.align == app::Align::right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return shown;
}

QLabel* ruler(const app::FormControl& control, QWidget* parent) {
  auto* shown = label(control, parent);
  QPalette colours = shown->palette();
  // Qt has no title-bar colour; the selection colour is the desktop's nearest "active" blue.
  colours.setColor(QPalette::Window, parent->palette().color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::WindowText, Qt::white);
  shown->setPalette(colours);
  // A label does not paint its Window colour by itself; without this the white text would stand on
  // the parent's background.
  shown->setAutoFillBackground(true);
  shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return shown;
}

QLineEdit* field(const app::FormControl& control, TfrmMain& form, QWidget* parent) {
  auto* shown = new QLineEdit(parent);
  toolkit::Edit& edit = form.*control.edit;
  if (edit.read_only()) {
    QPalette colours = shown->palette();
    // A read-only field takes the colour of the buttons, so that it does not look like one to type
    // in.
    colours.setColor(QPalette::Base, parent->palette().color(QPalette::Button));
    shown->setPalette(colours);
  }
  // A field without a tab number is skipped by the Tab key but can still be clicked, to select and
  // copy its text.
  shown->setFocusPolicy(control.tab ? Qt::StrongFocus : Qt::ClickFocus);
  new EditBinding(edit, shown, control.kind == app::ControlKind::path_edit ? EditBinding::Text::path
                                                                           : EditBinding::Text::sjis);
  return shown;
}

constexpr int item_height = 12;

class ItemHeight : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the height is replaced. The width still follows the item's text, because the constructor
  // measures it with sizeHintForColumn to size the open list.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), item_height};
  }
};

QComboBox* list(const app::FormControl& control, TfrmMain& form, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(false);
  box->setFocusPolicy(Qt::StrongFocus);
  box->setItemDelegate(new ItemHeight(box));
  new ComboBinding(form.*control.items, box);
  return box;
}

// A key of the form table as the desktop names it.
std::string native_name(std::string_view key) {
  return QKeySequence(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())))
      .toString(QKeySequence::NativeText)
      .toStdString();
}

// Whether a key event is a key of the form table. A key that is the desktop's key for a
// standard command (Ctrl+V: paste) stands for every key of that command there (Shift+Insert
// too), as in Qt's own fields; any other is its key with the modifiers it names, whatever else
// is held, as Qt's own F2 is.
bool pressed(const QKeyEvent* event, const char* name) {
  const QKeySequence key(QString::fromLatin1(name));
  const QMetaEnum commands = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int i = 0; i < commands.keyCount(); ++i) {
    const auto command = static_cast<QKeySequence::StandardKey>(commands.value(i));
    if (command != QKeySequence::UnknownKey && QKeySequence::keyBindings(command).contains(key))
      return event->matches(command);
  }
  const QKeyCombination combination = key[0];
  return event->key() == combination.key() &&
         (event->modifiers() & combination.keyboardModifiers()) == combination.keyboardModifiers();
}

// The picture buttons take no focus, so each has a key of its own, named in its tool tip (in
// the desktop's names for keys).
QToolButton* picture_button(const app::FormControl& control, QWidget* parent) {
  auto* button = new QToolButton(parent);
  const QPixmap picture = picture_of(control.picture);
  button->setIcon(QIcon(picture));
  button->setIconSize(picture.size());
  button->setFocusPolicy(Qt::NoFocus);
  if (*control.caption) {
    button->setText(text_of(control.caption));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  const QKeySequence key(QString::fromLatin1(control.key));
  auto* shortcut = new QShortcut(key, parent->window());
  QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
  button->setToolTip(QString::fromStdString(app::tool_tip(control, native_name)));
  return button;
}

}  // namespace

MainWindow::MainWindow(tags::TagLibrary* tags)
    : shell_(this),
      form_(tags ? std::make_unique<TfrmMain>(shell_, *tags) : std::make_unique<TfrmMain>(shell_)) {
  const app::FormWindow& shape = app::form_window;
  setObjectName(QString::fromLatin1(shape.name));
  setWindowTitle(text_of(shape.title));
  setWindowIcon(program_icon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ui_font());
  setFixedSize(shape.at.width, shape.at.height);
  place_on_screen();
  build();
  run_handler([this] { form_->FormCreate(); });
  // A list opens wide enough for its longest item (the genres); the field stays as laid out.
  for (auto* box : findChildren<QComboBox*>())
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) +
                                 box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

// Left to QWidget's destructor, the children would go only after form_, which is a member. Only
// direct children are deleted here; each takes its own children along, and listing those too would
// delete them twice.
MainWindow::~MainWindow() {
  // The bindings unbind themselves from the controls, which must still be there.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::place_on_screen() {
  const app::FormWindow& shape = app::form_window;
  // The form's place is in the desktop's scaled pixels, as Qt's are: at 200 % it is twice as
  // far from the corner of a screen that has half as many of them.
  const QPoint designed(shape.at.left, shape.at.top);
  QScreen* screen = QGuiApplication::screenAt(designed);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const app::WindowPlace place =
      app::place_in({designed.x(), designed.y()}, width() + frame.left() + frame.right(),
                    height() + frame.top() + frame.bottom(), {area.x(), area.y(), area.width(), area.height()});
  // A window's position is its frame's, and a window manager draws the frame only once the
  // window is shown: until then the window is placed again whenever it shows or moves, unless
  // someone else moved it.
  const QPoint at(place.left, place.top);
  placed_at_ = frame.isNull() ? std::optional<QPoint>(at) : std::nullopt;
  if (pos() != at) move(at);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_at_) place_on_screen();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (placed_at_ && pos() == *placed_at_) place_on_screen();
}

void MainWindow::run_handler(const std::function<void()>& handler) {
  // A button or a key does not take the focus from the cell editor, which would otherwise
  // keep the new title to itself while the handler reads the old one.
  if (auto* grid = findChild<GridView*>()) grid->commit_edit();
  toolkit::run_handler(shell_, handler);
}

QWidget* MainWindow::make(const app::FormControl& control, QWidget* parent) {
  using enum app::ControlKind;
  TfrmMain& form = *form_;
  switch (control.kind) {
    case grid: return new GridView(form.StringGrid1, parent);
    case panel: return new QWidget(parent);
    case group_box: return new QGroupBox(text_of(control.caption), parent);
    // The enumerators brought in above hide the functions of the same names, hence the tunaro_qt::
    // here and below.
    case label: return tunaro_qt::label(control, parent);
    case ruler: return tunaro_qt::ruler(control, parent);
    case edit:
    case path_edit: return field(control, form, parent);
    case list: return tunaro_qt::list(control, form, parent);
    case picture_button: {
      auto* button = tunaro_qt::picture_button(control, parent);
      // The member pointer is copied into the lambda, which outlives this call. unique_ptr has no
      // ->* operator, so get() supplies the plain pointer.
      connect(button, &QToolButton::clicked, this,
              [this, click = control.click] { run_handler([this, click] { (form_.get()->*click)(); }); });
      return button;
    }
  }
  // The exception leaves the constructor, since build() does not run inside run_handler.
  throw std::logic_error("a control of a kind the Qt view cannot make");
}

void MainWindow::build() {
  std::vector<std::pair<int, QWidget*>> stops;
  for (const app::FormControl& control : app::form_controls()) {
    const QString parent_name = QString::fromLatin1(control.parent);
    QWidget* parent = parent_name == objectName() ? this : findChild<QWidget*>(parent_name);
    QWidget* made = make(control, parent);
    made->setObjectName(QString::fromLatin1(control.name));
    made->setGeometry(control.at.left, control.at.top, control.at.width, control.at.height);
    if (control.font == app::FontKind::fixed) made->setFont(fixed_font());
    if (control.tab) stops.emplace_back(control.tab, made);
  }
  std::sort(stops.begin(), stops.end());
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) setTabOrder(stops[i].second, stops[i + 1].second);

  for (const app::FormKey& key : app::form_keys()) {
    const QKeySequence sequence(QString::fromLatin1(key.key));
    connect(new QShortcut(sequence, this), &QShortcut::activated, this,
            [this, run = key.run] { run_handler([this, run] { (form_.get()->*run)(); }); });
  }

  setAcceptDrops(true);
  for (auto* field : findChildren<QLineEdit*>()) field->installEventFilter(this);
  // Keys reach the grid itself only while no cell is being edited (the editor takes them then).
  if (auto* grid = findChild<GridView*>()) grid->installEventFilter(this);
}

bool MainWindow::grid_key(QKeyEvent* key) {
  auto* grid = findChild<GridView*>();
  for (const app::GridKey& bound : app::grid_keys()) {
    if (!pressed(key, bound.key)) continue;
    switch (bound.command) {
      case app::GridCommand::paste_titles: {
        const QString text = QApplication::clipboard()->text();
        const int row = grid && grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : 1;
        run_handler([&] { form_->paste_titles(text.toStdString(), row); });
        return true;
      }
      case app::GridCommand::undo_paste:
        run_handler([&] { form_->undo_paste(); });
        return true;
      case app::GridCommand::edit_cell: return grid && grid->edit_current();
    }
  }
  return false;
}

std::optional<std::vector<std::string>> MainWindow::dropped_files(const QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  for (const QUrl& url : data->urls()) {
    // One address that is not a local file refuses the whole drag, so two files and a web link
    // give nullopt, not two paths.
    if (!url.isLocalFile()) return std::nullopt;
    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Unless the enter event is accepted, Qt sends neither the moves nor the drop that follow.
  if (dropped_files(event)) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (dropped_files(event)) event->acceptProposedAction();
}

// Also called by eventFilter for files dropped on an edit field.
void MainWindow::dropEvent(QDropEvent* event) {
  auto paths = dropped_files(event);
  if (!paths) return;
  event->acceptProposedAction();
  run_handler([&] { form_->open_files(std::move(*paths)); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Limited to the grid, so that edit fields keep their own paste and undo.
      if (qobject_cast<GridView*>(watched) && grid_key(static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      // Drag-enter and drag-move events derive from QDropEvent, so one cast serves all three.
      auto* drop = static_cast<QDropEvent*>(event);
      // A drag without files goes on to the field, which can take it as text.
      if (!dropped_files(drop)) break;
      if (event->type() == QEvent::Drop) {
        dropEvent(drop);
      } else {
        drop->acceptProposedAction();
      }
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tunaro_qt
