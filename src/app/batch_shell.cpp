/*
 * Answers the program's dialogs without a display: file dialogs are served from a queue, questions
 * get one fixed answer, and messages become lines on the error stream. The progress line ends
 * without a line feed, so code that prints a full line calls clear_progress first, which wipes the
 * width that show_progress stored. A signal during run_long only sets a flag, which is read
 * through stop_requested.
 */
#include "app/batch_shell.h"

#include <csignal>
#include <string>

#include "app/progress_text.h"

namespace app {
namespace {

// At namespace scope because a handler is given only the signal's number; of this type because the
// standard lets a handler write it.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void take_stop_signal(int) { stop_signal = 1; }

// Restores a signal's handler whatever way the work ends.
class SignalTaken {
 public:
  explicit SignalTaken(int signal) : signal_(signal), before_(std::signal(signal, take_stop_signal)) {}
  // SIG_ERR means that the handler could not be installed. It is no handler itself, so the default
  // action is set instead.
  ~SignalTaken() { std::signal(signal_, before_ == SIG_ERR ? SIG_DFL : before_); }
  SignalTaken(const SignalTaken&) = delete;
  SignalTaken& operator=(const SignalTaken&) = delete;

 private:
  int signal_;
  void (*before_)(int);
};

std::string one_line(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace

bool BatchShell::run_open_dialog(toolkit::OpenDialog& dialog) {
  if (files_.empty()) return false;
  dialog.file_name = std::move(files_.front());
  files_.pop_front();
  return true;
}

toolkit::Answer BatchShell::message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                        toolkit::Buttons buttons) {
  return message_box_with_detail(text, caption, icon, buttons, {});
}

toolkit::Answer BatchShell::message_box_with_detail(std::string_view text, std::string_view, toolkit::Icon icon,
                                                    toolkit::Buttons buttons, std::string_view detail) {
  const char* kind = icon == toolkit::Icon::error ? "error" : icon == toolkit::Icon::question ? "question" : "notice";
  toolkit::Answer answer = toolkit::Answer::ok;
  if (buttons == toolkit::Buttons::yes_no) answer = yes_ ? toolkit::Answer::yes : toolkit::Answer::no;
  const char* shown = answer == toolkit::Answer::yes ? "Yes" : answer == toolkit::Answer::no ? "No" : "OK";
  clear_progress();
  err_ << "tunaro: " << kind << ": " << one_line(text);
  if (!detail.empty()) err_ << " (" << one_line(detail) << ")";
  err_ << " [" << shown << "]\n" << std::flush;
  return answer;
}

void BatchShell::set_status(std::string_view text) {
  if (text.empty()) return;
  clear_progress();
  err_ << "tunaro: waiting: " << one_line(text) << "\n" << std::flush;
}

void BatchShell::run_long(const std::function<void()>& work) {
  // Drops a stop left from an earlier run. The flag is not cleared afterwards, so stop_requested
  // still tells of a signal once the work is over.
  stop_signal = 0;
  {
    const SignalTaken interrupt(SIGINT);
    const SignalTaken terminate(SIGTERM);
    work();
  }
  clear_progress();
}

void BatchShell::show_progress(const toolkit::Progress& progress) {
  if (!progress_line_) return;
  std::string line = file_text(progress);
  if (progress.phase == toolkit::Progress::Phase::renames) line += " (" + phase_text(progress.phase) + ")";
  const std::size_t width = line.size();
  // Blanks cover the rest of a longer line: 13 bytes after 19 get 6 blanks, and 13 is stored, as
  // blanks need no wiping.
  if (width < progress_width_) line.append(progress_width_ - width, ' ');
  err_ << '\r' << line << std::flush;
  progress_width_ = width;
}

bool BatchShell::stop_requested() { return stop_signal != 0; }

void BatchShell::clear_progress() {
  if (progress_width_ == 0) return;
  err_ << '\r' << std::string(progress_width_, ' ') << '\r' << std::flush;
  progress_width_ = 0;
}

}  // namespace app
