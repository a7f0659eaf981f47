#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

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
  if (display_missing()) {
    std::fprintf(stderr, "Tunaro needs a desktop: no DISPLAY is set. To try it without one: xvfb-run -a %s\n",
                 argc > 0 ? argv[0] : "tunaro");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tunaro"));
  QApplication::setDesktopFileName(QStringLiteral("tunaro"));
  QApplication::setWindowIcon(tunaro_qt::program_icon());
  tunaro_qt::apply_look(app);
  try {
    tunaro_qt::MainWindow window;
    window.show();
    QApplication::exec();
  } catch (const std::exception& error) {
    tunaro_qt::QtShell shell(nullptr);
    toolkit::show_default_error(shell, error);
  }
  return 0;
}
