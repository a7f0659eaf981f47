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
  // yes: questions are answered Yes; otherwise No, which ends the command. progress_line: err is
  // a terminal, where a long command shows one line of progress, rewritten in place.
  BatchShell(std::ostream& err, bool yes, bool progress_line = false)
      : err_(err), yes_(yes), progress_line_(progress_line) {}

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

  // The work runs here, with SIGINT and SIGTERM (Ctrl+C) taken as a request to stop before the
  // next file; another one while a file is written changes nothing. The signals are the
  // program's again once the work is done.
  void run_long(const std::function<void()>& work) override;
  // "[12/98] Track12.mp3" on a terminal, nothing otherwise.
  void show_progress(const toolkit::Progress& progress) override;
  bool stop_requested() override;

 private:
  // Takes the progress line away before any other line is written.
  void clear_progress();

  std::ostream& err_;
  bool yes_;
  bool progress_line_;
  std::size_t progress_width_ = 0;  // bytes of the progress line on the terminal; 0: none
  std::deque<std::string> files_;
};

}  // namespace app
