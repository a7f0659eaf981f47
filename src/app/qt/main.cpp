#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/qt/look.h"
#include "app/qt/main_window.h"
#include "app/qt/pictures.h"

namespace {

// Qt aborts when its desktop platform finds no display; say why in one line instead.
bool display_missing() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string_view chosen = platform ? platform : "";
  const bool desktop = chosen.empty() || chosen.starts_with("xcb") || chosen.starts_with("wayland");
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return desktop && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  // Everything but the window is decided and done before Qt starts: no display needed.
  const app::CommandLine command = app::parse_command_line(std::vector<std::string>(argv + (argc > 0), argv + argc));
  if (const auto status = app::run_without_window(command, std::cout, std::cerr)) return *status;
  if (display_missing()) {
    // The window's exit status is always 0, this way out included.
    std::fprintf(stderr, "Tunaro needs a desktop: no DISPLAY is set. To try it without one: xvfb-run -a %s\n",
                 argc > 0 ? argv[0] : "tunaro");
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tunaro"));
  QApplication::setDesktopFileName(QStringLiteral("tunaro"));
  QApplication::setWindowIcon(tunaro_qt::program_icon());
  tunaro_qt::apply_look(app);
  tunaro_qt::load_qt_japanese(app);
  try {
    tunaro_qt::MainWindow window;
    window.show();
    // Files named on the command line are taken as if dropped, once the window is up to own
    // any message they bring.
    if (!command.files.empty()) {
      QTimer::singleShot(0, &window, [&] { window.run_handler([&] { window.form().open_files(command.files); }); });
    }
    QApplication::exec();
  } catch (const std::exception& error) {
    tunaro_qt::QtShell shell(nullptr);
    toolkit::show_default_error(shell, error);
  }
  return 0;
}
