#pragma once
// The write command's message boxes, and the busy state while it touches files.

#include <string>
#include <string_view>

#include "toolkit/shell.h"

namespace writer {

// Every box is titled "Tunaro". Whatever way the command leaves, the busy state and any status
// line end with this object (the shell itself shows no busy pointer over a box that waits for
// the user).
class Dialogs {
 public:
  explicit Dialogs(toolkit::Shell& shell) : shell_(shell) {}
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  void set_busy(bool busy);
  // A line that says what the command is waiting for; "" clears it.
  void set_status(std::string_view text);

  // Error icon, OK; the reason (UTF-8) shown with the text where it is not empty.
  void error(std::string_view text, std::string_view reason = {});
  bool ask(std::string_view text);     // question icon, Yes and No; false only for No
  void notice(std::string_view text);  // information icon, OK

  // Before each file of a phase: shows where the command stands and says whether the user asked
  // it to stop (then the file is not begun).
  bool next_file(toolkit::Progress::Phase phase, int index, int count, const std::string& path);

 private:
  toolkit::Shell& shell_;
  bool busy_ = false;
  bool status_shown_ = false;
};

}  // namespace writer
