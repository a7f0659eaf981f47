#include "toolkit/default_error.h"

#include <stdexcept>
#include <string>

namespace toolkit {

void show_default_error(Shell& shell, const std::exception& error) {
  std::string text = error.what();
  // Messages are UTF-8 here: a last byte below 0x80 is a one-byte character.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
  shell.message_box(text, "Tunaro", Icon::error, Buttons::ok);
}

bool run_handler(Shell& shell, const std::function<void()>& handler) {
  bool ran = false;
  try {
    handler();
    ran = true;
  } catch (const std::exception& error) {
    show_default_error(shell, error);
  } catch (...) {
    show_default_error(shell, std::runtime_error("Unknown error"));
  }
  // A handler that ended early must not leave the pointer busy.
  shell.set_busy(false);
  return ran;
}

}  // namespace toolkit
