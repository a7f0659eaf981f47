#pragma once
// The write command's message boxes, and the busy state while it touches files.

#include <string_view>

#include "toolkit/shell.h"

namespace writer {

// Every box is titled "Tunaro". Whatever way the command leaves, the busy state ends with this
// object (the shell itself shows no busy pointer over a box that waits for the user).
class Dialogs {
 public:
  explicit Dialogs(toolkit::Shell& shell) : shell_(shell) {}
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  void set_busy(bool busy);

  void error(std::string_view text);   // error icon, OK
  void error(std::string_view text, std::string_view detail);  // with the reason under the text
  bool ask(std::string_view text);     // question icon, Yes and No; false only for No
  void notice(std::string_view text);  // information icon, OK

  int errors_shown() const { return errors_shown_; }

 private:
  toolkit::Answer show(std::string_view text, toolkit::Icon icon, toolkit::Buttons buttons);

  toolkit::Shell& shell_;
  bool busy_ = false;
  int errors_shown_ = 0;
};

}  // namespace writer
