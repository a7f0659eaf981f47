#pragma once
// The application's default error display, for errors a handler does not handle.

#include <exception>
#include <functional>

#include "toolkit/shell.h"

namespace toolkit {

// A message box titled "Tunaro", error icon, OK, with the error's message; a "." is
// added unless the message is empty or ends in a one-byte character up to 0x2E.
void show_default_error(Shell& shell, const std::exception& error);

// Runs a handler as the application's event loop does: an error it does not handle goes to
// the default display, and the pointer is not left busy. false: an error was shown.
bool run_handler(Shell& shell, const std::function<void()>& handler);

}  // namespace toolkit
