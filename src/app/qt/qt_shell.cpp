#include "app/qt/qt_shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <exception>
#include <thread>

#include "app/progress_text.h"
#include "app/qt/about_box.h"
#include "app/qt/progress_dialog.h"
#include "toolkit/worker.h"

namespace tunaro_qt {
namespace {

QString from_utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A busy pointer over a dialog would tell the user not to answer it.
class ArrowWhileModal {
 public:
  explicit ArrowWhileModal(bool busy) : busy_(busy) {
    if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileModal() {
    if (busy_) QApplication::restoreOverrideCursor();
  }
  ArrowWhileModal(const ArrowWhileModal&) = delete;
  ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;

 private:
  bool busy_;
};

// Runs call on the window's thread: here, or from the work of run_long, waiting for it there.
template <typename Call>
void on_window_thread(Call&& call) {
  if (QThread::currentThread() == qApp->thread()) {
    call();
  } else {
    QMetaObject::invokeMethod(qApp, std::forward<Call>(call), Qt::BlockingQueuedConnection);
  }
}

bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

// While the work runs, the main window and everything in it take no input: the command reads
// the grid and the fields it was started with. Esc there asks to stop, as on the progress window.
class QtShell::InputHold : public QObject {
 public:
  InputHold(QWidget* window, std::function<void()> on_escape) : window_(window), on_escape_(std::move(on_escape)) {
    qApp->installEventFilter(this);
  }
  ~InputHold() override { qApp->removeEventFilter(this); }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!is_user_input(event->type()) || !inside(watched)) return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) on_escape_();
    event->ignore();
    return true;
  }

 private:
  // The held window, or a widget or shortcut in it.
  bool inside(QObject* object) const {
    for (; object; object = object->parent())
      if (object->isWidgetType()) return static_cast<QWidget*>(object)->window() == window_;
    return false;
  }

  QWidget* window_;
  std::function<void()> on_escape_;
};

QStringList name_filters(const std::string& filter) {
  const QStringList parts = from_utf8(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    filters << parts[i] + QStringLiteral(" (") + patterns.trimmed() + u')';
  }
  return filters;
}

QtShell::~QtShell() {
  if (busy_) QApplication::restoreOverrideCursor();
}

bool QtShell::run_open_dialog(toolkit::OpenDialog& dialog) {
  ArrowWhileModal arrow(busy_);
  QFileDialog box(owner_, from_utf8(dialog.title));
  box.setObjectName(QStringLiteral("OpenDialog1"));
  box.setAcceptMode(QFileDialog::AcceptOpen);
  box.setFileMode(QFileDialog::ExistingFile);
  // The filter's descriptions already show their patterns, the way the user knows them.
  box.setOption(QFileDialog::HideNameFilterDetails);

  QString suffix = from_utf8(dialog.default_ext);
  while (suffix.startsWith(u'*') || suffix.startsWith(u'.')) suffix.remove(0, 1);
  box.setDefaultSuffix(suffix);

  const QStringList filters = name_filters(dialog.filter);
  if (!filters.isEmpty()) {
    box.setNameFilters(filters);
    if (dialog.filter_index >= 1 && dialog.filter_index <= filters.size())
      box.selectNameFilter(filters[dialog.filter_index - 1]);
  }
  if (!dialog.initial_dir.empty()) {
    const QDir start(QFile::decodeName(QByteArray::fromStdString(dialog.initial_dir)));
    if (start.exists()) box.setDirectory(start.absolutePath());
  } else {
    // Nothing chosen yet: where rips are kept, not wherever the program was started.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    box.setDirectory(!music.isEmpty() && QDir(music).exists() ? music : QDir::homePath());
  }
  if (!dialog.file_name.empty()) {
    const QFileInfo initial(QFile::decodeName(QByteArray::fromStdString(dialog.file_name)));
    if (initial.isDir()) {
      box.setDirectory(initial.absoluteFilePath());
    } else {
      if (initial.absoluteDir().exists()) box.setDirectory(initial.absolutePath());
      box.selectFile(initial.fileName());
    }
  }

  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
  dialog.file_name = QFile::encodeName(box.selectedFiles().constFirst()).toStdString();
  // With the details hidden, Qt 6.4 names the chosen filter by its description alone, 6.8 in
  // full.
  const QString chosen = box.selectedNameFilter();
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i] == chosen || filters[i].startsWith(chosen + QStringLiteral(" ("))) {
      dialog.filter_index = static_cast<int>(i) + 1;
      break;
    }
  return true;
}

toolkit::Answer QtShell::message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                     toolkit::Buttons buttons) {
  return message_box_with_detail(text, caption, icon, buttons, {});
}

toolkit::Answer QtShell::message_box_with_detail(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                                 toolkit::Buttons buttons, std::string_view detail) {
  if (QThread::currentThread() != qApp->thread()) {
    toolkit::Answer answer = toolkit::Answer::closed;
    on_window_thread([&] { answer = message_box_with_detail(text, caption, icon, buttons, detail); });
    return answer;
  }
  ArrowWhileModal arrow(busy_);
  const QMessageBox::Icon shown_icon = icon == toolkit::Icon::error      ? QMessageBox::Critical
                                       : icon == toolkit::Icon::question ? QMessageBox::Question
                                                                         : QMessageBox::Information;
  // Over the progress window while it is shown, where the user is looking.
  QWidget* parent = progress_ && progress_->isVisible() ? progress_ : owner_;
  QMessageBox box(shown_icon, from_utf8(caption), from_utf8(text), QMessageBox::NoButton, parent);
  // Paths and titles in messages may hold '<' or '&': never read them as markup.
  box.setTextFormat(Qt::PlainText);
  if (!detail.empty()) box.setInformativeText(from_utf8(detail));
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  if (buttons == toolkit::Buttons::yes_no) {
    yes = box.addButton(QMessageBox::Yes);
    no = box.addButton(QMessageBox::No);
    box.setDefaultButton(static_cast<QPushButton*>(yes));
  } else {
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
  }
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  if (buttons == toolkit::Buttons::ok) return clicked ? toolkit::Answer::ok : toolkit::Answer::closed;
  if (clicked == yes) return toolkit::Answer::yes;
  if (clicked == no) return toolkit::Answer::no;
  return toolkit::Answer::closed;
}

void QtShell::run_about_box() {
  ArrowWhileModal arrow(busy_);
  TfrmAbout box(owner_);
  box.exec();
}

void QtShell::set_status(std::string_view text) {
  if (QThread::currentThread() != qApp->thread()) return on_window_thread([&] { set_status(text); });
  if (!owner_) return;
  if (title_.isNull()) title_ = owner_->windowTitle();
  owner_->setWindowTitle(text.empty() ? title_ : title_ + QStringLiteral(" - ") + from_utf8(text));
  if (text.empty()) title_ = QString();
  // The handler keeps the event loop from running; let the title reach the screen.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtShell::set_busy(bool busy) {
  if (QThread::currentThread() != qApp->thread()) return on_window_thread([&] { set_busy(busy); });
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  // The handler keeps the event loop from running; let the pointer change reach the screen.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtShell::run_long(const std::function<void()>& work) {
  stop_ = false;
  ProgressDialog dialog(owner_, [this] { stop_ = true; });
  // Esc on the main window stops as the progress window's button does.
  const InputHold hold(owner_ ? owner_->window() : nullptr, [&dialog] { dialog.request_stop(); });
  progress_ = &dialog;
  bool pointer_changed = false;
  // Not over a message box the user is reading: once it is answered.
  std::function<void()> show_progress_window = [&] {
    if (QApplication::activeModalWidget()) {
      QTimer::singleShot(100, &dialog, show_progress_window);
      return;
    }
    dialog.show();
    // Working, and the stop button may be used.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    pointer_changed = true;
  };
  QTimer::singleShot(app::progress_delay_ms, &dialog, show_progress_window);

  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker = toolkit::start_work(
      work, failure, [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
  loop.exec();
  worker.join();
  progress_ = nullptr;
  if (pointer_changed) QApplication::restoreOverrideCursor();
  if (failure) std::rethrow_exception(failure);
}

void QtShell::show_progress(const toolkit::Progress& progress) {
  if (!progress_) return;
  ProgressDialog* dialog = progress_;
  // Not waited for: the work goes on while the window draws.
  QMetaObject::invokeMethod(dialog, [dialog, progress] { dialog->show_progress(progress); }, Qt::QueuedConnection);
}

}  // namespace tunaro_qt
