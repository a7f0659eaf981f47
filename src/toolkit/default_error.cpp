#include "toolkit/default_error.h"

#include <string>

namespace toolkit {

void show_default_error(Shell& shell, const std::exception& error) {
  std::string text = error.what();
  // Messages are UTF-8 here: a last byte below 0x80 is a one-byte character.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
  shell.message_box(text, "Tunaro", Icon::error, Buttons::ok);
}

}  // namespace toolkit
