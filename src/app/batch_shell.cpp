#include "app/batch_shell.h"

#include <string>

namespace app {

bool BatchShell::run_open_dialog(toolkit::OpenDialog& dialog) {
  if (files_.empty()) return false;
  dialog.file_name = std::move(files_.front());
  files_.pop_front();
  return true;
}

toolkit::Answer BatchShell::message_box(std::string_view text, std::string_view, toolkit::Icon icon,
                                        toolkit::Buttons buttons) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  const char* kind = icon == toolkit::Icon::error ? "error" : icon == toolkit::Icon::question ? "question" : "notice";
  if (icon == toolkit::Icon::error) ++errors_shown_;
  toolkit::Answer answer = toolkit::Answer::ok;
  if (buttons == toolkit::Buttons::yes_no) answer = yes_ ? toolkit::Answer::yes : toolkit::Answer::no;
  const char* shown = answer == toolkit::Answer::yes ? "Yes" : answer == toolkit::Answer::no ? "No" : "OK";
  err_ << "tunaro: " << kind << ": " << line << " [" << shown << "]\n" << std::flush;
  return answer;
}

}  // namespace app
