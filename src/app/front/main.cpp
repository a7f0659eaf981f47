// The tunaro command. Scripts run it once per album, so it starts without the window's
// libraries: --help, --version and --write are done here, and only the window path hands
// the same arguments to the window program, which loads Qt.

#include <linux/limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// The window program: beside this one in the build tree, in the package's libexec folder
// once installed.
std::vector<std::string> window_candidates() {
  char self[PATH_MAX];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) return {};
  std::string dir(self, static_cast<std::size_t>(len));
  dir.resize(dir.rfind('/') + 1);
  return {dir + "tunaro-window", dir + TUNARO_LIBEXEC_FROM_BIN "/tunaro-window"};
}

}  // namespace

int main(int argc, char** argv) {
  const app::CommandLine command = app::parse_command_line(std::vector<std::string>(argv + (argc > 0), argv + argc));
  if (const auto status = app::run_without_window(command, std::cout, std::cerr)) return *status;
  int error = ENOENT;
  for (const std::string& window : window_candidates()) {
    execv(window.c_str(), argv);  // argv[0] stays: the window names the command as it was typed
    if (errno != ENOENT) error = errno;
  }
  std::cerr << "tunaro: cannot start the window program tunaro-window: " << std::strerror(error) << "\n";
  return 127;
}
