#pragma once
// The Shell of the command line's batch mode: no display. Each file dialog returns the next file
// given; each message box is one line on the error stream, with the answer given to it.

#include <deque>
#include <ostream>
#include <string>

#include "toolkit/shell.h"

namespace app {

class BatchShell : public toolkit::Shell {
 public:
  // yes: questions are answered Yes; otherwise No, which ends the command.
  BatchShell(std::ostream& err, bool yes) : err_(err), yes_(yes) {}

  // The next file dialog chooses path; a dialog with none queued is cancelled.
  void choose_next(std::string path) { files_.push_back(std::move(path)); }

  bool run_open_dialog(toolkit::OpenDialog& dialog) override;
  // "tunaro: error: TEXT [OK]", "tunaro: question: TEXT [No]", "tunaro: notice: TEXT [OK]";
  // the line feeds of a text become blanks so that every box is one line.
  toolkit::Answer message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                              toolkit::Buttons buttons) override;
  // The same line with the detail after the text: "tunaro: error: TEXT (DETAIL) [OK]".
  toolkit::Answer message_box_with_detail(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                          toolkit::Buttons buttons, std::string_view detail) override;
  // "tunaro: waiting: TEXT", once for each text; nothing when it is taken away.
  void set_status(std::string_view text) override;

 private:
  std::ostream& err_;
  bool yes_;
  std::deque<std::string> files_;
};

}  // namespace app
