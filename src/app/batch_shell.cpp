/*
 * Answers dialogs and message boxes from values given beforehand and writes what a window would
 * show to one error stream. Progress is drawn over itself with a carriage return, so the other
 * writers call clear_progress first, and progress_width_ carries the length to erase from one call
 * to the next. While run_long works, a signal handler sets a file-wide flag that stop_requested
 * reads; the work itself has to ask for it.
 */
#include "app/batch_shell.h"

#include <csignal>
#include <string>

#include "app/progress_text.h"

namespace app {
namespace {

// A volatile sig_atomic_t is an object that a signal handler may write; one flag serves both
// signals.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void take_stop_signal(int) { stop_signal = 1; }

// Restores a signal's handler whatever way the work ends.
class SignalTaken {
 public:
  // std::signal returns the handler it replaces, which is kept for the destructor.
  explicit SignalTaken(int signal) : signal_(signal), before_(std::signal(signal, take_stop_signal)) {}
  // SIG_ERR means that the handler was never taken; it is no handler to put back, so the default
  // action stands in.
  ~SignalTaken() { std::signal(signal_, before_ == SIG_ERR ? SIG_DFL : before_); }
  SignalTaken(const SignalTaken&) = delete;
  SignalTaken& operator=(const SignalTaken&) = delete;

 private:
  int signal_;
  void (*before_)(int);
};

// Text as the terminal must show it, never run: line ends become spaces, other control
// characters (ESC starts a terminal's commands) and the controls that reorder text right to
// left (U+202A-U+202E, U+2066-U+2069, U+200E, U+200F, U+061C) visible escapes.
std::string one_line(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      line += ' ';
    } else if (c < 0x20 || c == 0x7F) {
      line += "\\x";
      // High half first: ESC, 0x1B, is shown as \x1B.
      line += digits[c >> 4];
      line += digits[c & 0xF];
    } else if (const std::string_view rest = text.substr(i);
               rest.starts_with("\xE2\x80") && rest.size() >= 3 &&
               ((rest[2] >= '\xAA' && rest[2] <= '\xAE') || rest[2] == '\x8E' || rest[2] == '\x8F')) {
      // The last byte less 0x80 gives the low two hex digits: E2 80 AE leaves 0x2E and is shown as
      // <U+202E>.
      const unsigned low = static_cast<unsigned char>(rest[2]) - 0x80;
      line += "<U+20" + std::string{digits[low >> 4], digits[low & 0xF]} + ">";
      // The loop's own step passes the third byte.
      i += 2;
    } else if (rest.starts_with("\xE2\x81") && rest.size() >= 3 && rest[2] >= '\xA6' && rest[2] <= '\xA9') {
      line += "<U+206" + std::string{digits[static_cast<unsigned char>(rest[2]) - 0xA0]} + ">";
      i += 2;
    } else if (rest.starts_with("\xD8\x9C")) {
      line += "<U+061C>";
      i += 1;
    } else {
      line += static_cast<char>(c);
    }
  }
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
  // Only a yes/no box depends on yes_; other button sets get OK.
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
  // Cleared before the handlers are in place, so that a stop from an earlier run does not end this
  // one.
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
  std::string line = one_line(file_text(progress));
  if (progress.phase == toolkit::Progress::Phase::renames) line += " (" + phase_text(progress.phase) + ")";
  const std::size_t width = line.size();
  // Blanks cover the rest of a longer line before it: 15 bytes after 20 get 5 blanks.
  if (width < progress_width_) line.append(progress_width_ - width, ' ');
  err_ << '\r' << line << std::flush;
  // The width without the padding, since blanks need no erasing later.
  progress_width_ = width;
}

bool BatchShell::stop_requested() { return stop_signal != 0; }

void BatchShell::clear_progress() {
  if (progress_width_ == 0) return;
  err_ << '\r' << std::string(progress_width_, ' ') << '\r' << std::flush;
  progress_width_ = 0;
}

}  // namespace app
