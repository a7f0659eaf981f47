#pragma once
// What every window test needs: the window's look on the offscreen platform, a home of its
// own, a watch on modal windows, and Shift-JIS literals written as UTF-8.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/qt/look.h"
#include "sjis/encoding.h"

namespace qt_support {

inline std::string to_sjis(const char* utf8) { return sjis::from_utf8(utf8).value(); }

// The file dialog keeps its history in the user's configuration, fontconfig its cache in the
// user's cache: a test run gets a fresh home and XDG folders, removed afterwards, and checks
// that nothing it did reached the real ones. Temporary files go there too, so that any path
// this run made starts with root().
class PrivateHome {
 public:
  PrivateHome() {
    const char* home = std::getenv("HOME");
    real_home_ = home ? home : "";
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tunaro-qt-home-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = QString::fromStdString(pattern);
    for (const char* name : {"home", "config", "data", "cache", "state", "tmp"}) QDir(root_).mkdir(name);
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_DATA_HOME", "data");
    set("XDG_CACHE_HOME", "cache");
    set("XDG_STATE_HOME", "state");
    set("TMPDIR", "tmp");
  }
  ~PrivateHome() { QDir(root_).removeRecursively(); }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

  const QString& root() const { return root_; }

  // Whatever Qt would write to resolves under root(), and the real configuration holds no
  // path of this run. Says what is wrong on stderr.
  bool untouched() const {
    bool ok = true;
    const auto inside = [&](const QString& what, const QString& path) {
      if (!path.startsWith(root_ + u'/')) {
        std::fprintf(stderr, "FAIL: %s is %s, outside the tests' own home %s\n", qPrintable(what), qPrintable(path),
                     qPrintable(root_));
        ok = false;
      }
    };
    inside("the file dialog's settings", QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName());
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                                QStandardPaths::GenericCacheLocation, QStandardPaths::AppDataLocation})
      inside(QStringLiteral("writable location %1").arg(location), QStandardPaths::writableLocation(location));
    QFile real(QString::fromStdString(real_home_) + QStringLiteral("/.config/QtProject.conf"));
    if (!real_home_.empty() && real.open(QIODevice::ReadOnly) && real.readAll().contains(root_.toUtf8())) {
      std::fprintf(stderr, "FAIL: %s names folders of this test run\n", qPrintable(real.fileName()));
      ok = false;
    }
    return ok;
  }

 private:
  void set(const char* variable, const char* folder) const {
    qputenv(variable, QFile::encodeName(root_ + u'/' + QString::fromLatin1(folder)));
  }

  std::string real_home_;
  QString root_;
};

// Every modal window of a test run is either the one a test waits for (with_next_modal) or a
// failure: it is named in the test's failure and closed, with every modal under it, so that
// the test goes on to its end instead of waiting for ever on a box nobody answers.
class ModalWatch : public QObject {
 public:
  static ModalWatch& instance() {
    static ModalWatch watch;
    return watch;
  }

  // Installs the watch; once, before the tests run.
  void install() { qApp->installEventFilter(this); }

  // The next modal window that matches is given to act, once its own event loop runs;
  // unless act closed it, it is closed and failed after timeout_ms.
  void expect(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, int timeout_ms) {
    expect(std::move(matches), std::vector<std::function<void(QWidget*)>>{std::move(act)}, timeout_ms);
  }
  // The same for as many modal windows as acts, one after another, each given to its act.
  void expect(std::function<bool(QWidget*)> matches, std::vector<std::function<void(QWidget*)>> acts,
              int timeout_ms) {
    matches_ = std::move(matches);
    acts_.assign(acts.begin(), acts.end());
    timeout_ms_ = timeout_ms;
  }
  // Ends the expectation; false when a modal window was failed meanwhile.
  bool done() {
    matches_ = nullptr;
    acts_.clear();
    const bool clean = failed_ == 0;
    failed_ = 0;
    return clean;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) return false;
    std::erase_if(open_modals_, [widget](const QPointer<QWidget>& open) { return !open || open == widget; });
    if (event->type() == QEvent::Hide || !widget->isModal()) return false;
    open_modals_.emplace_back(widget);
    if (matches_ && !acts_.empty() && matches_(widget)) {
      QPointer<QWidget> shown(widget);
      auto act = acts_.front();
      acts_.pop_front();
      QTimer::singleShot(0, widget, [act, shown] {
        if (shown) act(shown);
      });
      QTimer::singleShot(timeout_ms_, widget, [this, shown] {
        if (shown && shown->isVisible()) fail(shown, "was still open");
      });
    } else {
      fail(widget, "was not expected");
    }
    return false;
  }

 private:
  static QString describe(QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += u' ' + widget->objectName();
    text += QStringLiteral(" \"%1\"").arg(widget->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(widget)) text += QStringLiteral(" saying \"%1\"").arg(box->text());
    return text;
  }

  void fail(QWidget* widget, const char* why) {
    ++failed_;
    const QString message = QStringLiteral("modal window %1 %2").arg(describe(widget), QString::fromLatin1(why));
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    // Close it and the modal windows open under it, innermost first, each once the loop of the
    // one above it has ended; a window that opens later is not touched.
    std::vector<QPointer<QWidget>> stack(open_modals_.rbegin(), open_modals_.rend());
    QTimer::singleShot(0, this, [this, stack] { close(stack); });
  }

  void close(std::vector<QPointer<QWidget>> stack) {
    while (!stack.empty() && (!stack.front() || !stack.front()->isVisible())) stack.erase(stack.begin());
    if (stack.empty()) return;
    QWidget* top = stack.front();
    stack.erase(stack.begin());
    if (auto* dialog = qobject_cast<QDialog*>(top)) {
      dialog->done(QDialog::Rejected);
    } else {
      top->close();
    }
    QTimer::singleShot(0, this, [this, stack] { close(stack); });
  }

  std::function<bool(QWidget*)> matches_;
  std::deque<std::function<void(QWidget*)>> acts_;
  int timeout_ms_ = 0;
  int failed_ = 0;
  std::vector<QPointer<QWidget>> open_modals_;
};

// Runs act on the next modal dialog of type Dialog that opens while start() runs, then lets
// start() return. False if none opened, or if any other modal window opened meanwhile (the
// test has failed already, naming it).
template <typename Dialog = QDialog>
bool with_next_modal(const std::function<void()>& start, const std::type_identity_t<std::function<void(Dialog*)>>& act,
                     int timeout_ms = 20000) {
  bool seen = false;
  ModalWatch::instance().expect([](QWidget* widget) { return qobject_cast<Dialog*>(widget) != nullptr; },
                                [&](QWidget* widget) {
                                  seen = true;
                                  act(static_cast<Dialog*>(widget));
                                },
                                timeout_ms);
  start();
  return ModalWatch::instance().done() && seen;
}

// with_next_modal for several modal windows of type Dialog that open one after another while
// start() runs, the n-th given to acts[n]. False unless each opened and no other did.
template <typename Dialog = QDialog>
bool with_next_modals(const std::function<void()>& start, const std::vector<std::function<void(Dialog*)>>& acts,
                      int timeout_ms = 20000) {
  std::size_t seen = 0;
  std::vector<std::function<void(QWidget*)>> wrapped;
  for (const auto& act : acts)
    wrapped.push_back([&seen, act](QWidget* widget) {
      ++seen;
      act(static_cast<Dialog*>(widget));
    });
  ModalWatch::instance().expect([](QWidget* widget) { return qobject_cast<Dialog*>(widget) != nullptr; },
                                std::move(wrapped), timeout_ms);
  start();
  return ModalWatch::instance().done() && seen == acts.size();
}

// Chooses path in an open file dialog and accepts it, as a user typing the name would.
// selectFile() alone leaves the name field as it is while that field has the focus, and
// whether it has it yet depends on when the platform activated the dialog: under Qt 6.8 the
// dialog then now and then accepted nothing and stayed open.
inline void choose_file(QFileDialog* box, const QString& path) {
  box->selectFile(path);
  if (auto* name = box->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
  QMetaObject::invokeMethod(box, "accept");
}

}  // namespace qt_support

// QTEST_MAIN with the application's own look, as main() sets it, a home of the tests' own and
// the modal watch.
#define TUNARO_QTEST_MAIN(TestClass)                         \
  int main(int argc, char** argv) {                          \
    qt_support::PrivateHome home;                            \
    int status = 0;                                          \
    {                                                        \
      QApplication app(argc, argv);                          \
      if (!tunaro_qt::apply_look(app)) return 1;             \
      tunaro_qt::load_qt_japanese(app);                      \
      qt_support::ModalWatch::instance().install();          \
      TestClass test;                                        \
      status = QTest::qExec(&test, argc, argv);              \
      if (!home.untouched()) status = 1;                     \
    }                                                        \
    return status;                                           \
  }
