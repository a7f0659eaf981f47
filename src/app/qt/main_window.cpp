#include "app/qt/main_window.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QUrl>

#include <stdexcept>

#include "app/qt/bindings.h"
#include "app/qt/grid_view.h"
#include "app/qt/look.h"
#include "app/qt/pictures.h"

namespace tunaro_qt {
namespace {

template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* shown = place(new QLabel(text, parent), name, left, top, width, height);
  shown->setTextFormat(Qt::PlainText);
  shown->setAlignment(alignment);
  return shown;
}

QToolButton* picture_button(QWidget* parent, const char* name, const QPixmap& picture, int left, int top, int width,
                            int height) {
  auto* button = place(new QToolButton(parent), name, left, top, width, height);
  button->setIcon(QIcon(picture));
  button->setIconSize(picture.size());
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The picture buttons take no focus, so each has a key of its own, named in its tool tip.
void give_key(QToolButton* button, const QString& what, const QKeySequence& key) {
  auto* shortcut = new QShortcut(key, button->window());
  QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
  button->setToolTip(QStringLiteral("%1 (%2)").arg(what, key.toString(QKeySequence::NativeText)));
}

constexpr int item_height = 12;

class ItemHeight : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), item_height};
  }
};

QComboBox* list(QWidget* parent, const char* name, toolkit::ComboBox& control, int left, int top, int width,
                int height) {
  auto* box = place(new QComboBox(parent), name, left, top, width, height);
  box->setEditable(false);
  box->setFocusPolicy(Qt::StrongFocus);
  box->setItemDelegate(new ItemHeight(box));
  new ComboBinding(control, box);
  return box;
}

}  // namespace

MainWindow::MainWindow(taglib::TagLibrary* tags)
    : shell_(this),
      form_(tags ? std::make_unique<TfrmMain>(shell_, *tags) : std::make_unique<TfrmMain>(shell_)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tunaro"));
  setWindowIcon(program_icon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ui_font());
  setFixedSize(615, 353);
  move(215, 81);
  build();
  run_handler([this] { form_->FormCreate(); });
  // The genre list opens wide enough for its longest name; the field stays 133 px.
  auto* genres = findChild<QComboBox*>(QStringLiteral("cmbGenre"));
  genres->view()->setMinimumWidth(genres->view()->sizeHintForColumn(0) +
                                  genres->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

MainWindow::~MainWindow() {
  // The bindings unbind themselves from the controls, which must still be there.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::run_handler(const std::function<void()>& handler) {
  // A button or a key does not take the focus from the cell editor, which would otherwise
  // keep the new title to itself while the handler reads the old one.
  if (auto* grid = findChild<GridView*>()) grid->commit_edit();
  toolkit::run_handler(shell_, handler);
}

void MainWindow::build() {
  TfrmMain& form = *form_;
  const QColor button_face = palette().color(QPalette::Button);
  const auto edit = [&](QWidget* parent, const char* name, toolkit::Edit& control, int left, int top, int width,
                        bool fixed_pitch, EditBinding::Text text = EditBinding::Text::sjis) {
    auto* field = place(new QLineEdit(parent), name, left, top, width, 20);
    if (fixed_pitch) field->setFont(fixed_font());
    if (control.read_only()) {
      QPalette shown = field->palette();
      shown.setColor(QPalette::Base, button_face);
      field->setPalette(shown);
      field->setFocusPolicy(Qt::ClickFocus);
    } else {
      field->setFocusPolicy(Qt::StrongFocus);
    }
    new EditBinding(control, field, text);
    return field;
  };
  const auto run = [this](void (TfrmMain::*handler)()) {
    return [this, handler] { run_handler([this, handler] { (form_.get()->*handler)(); }); };
  };

  auto* grid = place(new GridView(form.StringGrid1, this), "StringGrid1", 290, 0, 325, 353);
  auto* panel = place(new QWidget(this), "Panel2", 0, 0, 290, 353);

  auto* exec = picture_button(panel, "sbtnExec", floppy_picture(), 8, 324, 141, 25);
  exec->setText(QStringLiteral("MP3書き込み"));
  exec->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* help = picture_button(panel, "sbtnHelp", help_picture(), 260, 325, 24, 22);

  auto* box1 = place(new QGroupBox(QStringLiteral("曲情報の指定（*.asx）"), panel), "GroupBox1", 3, 4, 282, 185);
  auto* box2 = place(new QGroupBox(QStringLiteral("MP3のﾌｧｲﾙの指定"), panel), "GroupBox2", 3, 193, 282, 74);
  auto* box3 = place(new QGroupBox(QStringLiteral("ﾌｧｲﾙ名変換"), panel), "GroupBox3", 3, 271, 282, 49);

  auto* asx = edit(box1, "edtASX", form.edtASX, 8, 21, 233, false, EditBinding::Text::path);
  auto* open_asx = picture_button(box1, "sbtnASX", folder_picture(), 245, 20, 29, 22);

  auto* ruler = label(box1, "Label7", QStringLiteral("+---+----+----+----+----+----+    "), 71, 47, 204, 12);
  ruler->setFont(fixed_font());
  QPalette ruler_colours = ruler->palette();
  // Qt has no title-bar colour; the selection colour is the desktop's nearest "active" blue.
  ruler_colours.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
  ruler_colours.setColor(QPalette::WindowText, Qt::white);
  ruler->setPalette(ruler_colours);
  ruler->setAutoFillBackground(true);
  ruler->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  label(box1, "Label2", QStringLiteral("ｱｰﾃｨｽﾄ名"), 5, 66, 60, 12, right);
  auto* artist = edit(box1, "edtArtist", form.edtArtist, 68, 60, 205, true);
  label(box1, "Label1", QStringLiteral("ｱﾙﾊﾞﾑ名"), 5, 88, 60, 12, right);
  auto* album = edit(box1, "edtAlbum", form.edtAlbum, 68, 84, 205, true);
  label(box1, "Label5", QStringLiteral("ﾘﾘｰｽ年"), 5, 112, 60, 12, right);
  auto* year = edit(box1, "edtYear", form.edtYear, 68, 108, 53, true);
  label(box1, "Genre", QStringLiteral("ｼﾞｬﾝﾙ名"), 5, 136, 60, 12, right);
  auto* genre = edit(box1, "edtGenre", form.edtGenre, 68, 132, 205, true);
  auto* genres = list(box1, "cmbGenre", form.cmbGenre, 68, 156, 133, 20);
  label(box1, "Label3", QStringLiteral("曲数"), 212, 160, 24, 12);
  auto* asx_count = edit(box1, "edtAsxNum", form.edtAsxNum, 240, 156, 33, false);

  auto* base = edit(box2, "edtBase", form.edtBase, 8, 20, 233, false, EditBinding::Text::path);
  // A tab stop although read-only, so the keyboard can reach a long path to read it.
  base->setFocusPolicy(Qt::StrongFocus);
  auto* open_mp3 = picture_button(box2, "sbtnMP3", folder_picture(), 245, 19, 29, 22);
  label(box2, "Label4", QStringLiteral("連番範囲"), 24, 48, 48, 12);
  auto* first = edit(box2, "edtBaseNum", form.edtBaseNum, 80, 45, 30, false);
  label(box2, "Label6", QStringLiteral("～"), 113, 48, 12, 12);
  auto* count = edit(box2, "edtMp3Num", form.edtMp3Num, 130, 45, 30, false);

  auto* rename = list(box3, "cmbRename", form.cmbRename, 16, 20, 257, 20);

  // The album field comes before the artist field, although it stands below it.
  const QList<QWidget*> order{grid, asx, album, artist, year, genre, genres, asx_count, base, count, first, rename};
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  give_key(open_asx, QStringLiteral("曲情報ﾌｧｲﾙを開く"), QKeySequence(Qt::CTRL | Qt::Key_O));
  give_key(open_mp3, QStringLiteral("MP3の先頭ﾌｧｲﾙを開く"), QKeySequence(Qt::CTRL | Qt::Key_M));
  give_key(exec, QStringLiteral("MP3書き込み"), QKeySequence(Qt::CTRL | Qt::Key_S));
  give_key(help, QStringLiteral("Tunaroについて"), QKeySequence(Qt::Key_F1));

  setAcceptDrops(true);
  for (auto* field : findChildren<QLineEdit*>()) field->installEventFilter(this);

  connect(open_asx, &QToolButton::clicked, this, run(&TfrmMain::sbtnASXClick));
  connect(open_mp3, &QToolButton::clicked, this, run(&TfrmMain::sbtnMP3Click));
  connect(exec, &QToolButton::clicked, this, run(&TfrmMain::sbtnExecClick));
  connect(help, &QToolButton::clicked, this, run(&TfrmMain::sbtnHelpClick));
}

std::optional<std::vector<std::string>> MainWindow::dropped_files(const QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return std::nullopt;
    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (dropped_files(event)) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (dropped_files(event)) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  auto paths = dropped_files(event);
  if (!paths) return;
  event->acceptProposedAction();
  run_handler([&] { form_->open_files(std::move(*paths)); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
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
