#include "app/batch_shell.h"

#include <string>

namespace app {
namespace {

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
  err_ << "tunaro: " << kind << ": " << one_line(text);
  if (!detail.empty()) err_ << " (" << one_line(detail) << ")";
  err_ << " [" << shown << "]\n" << std::flush;
  return answer;
}

void BatchShell::set_status(std::string_view text) {
  if (!text.empty()) err_ << "tunaro: waiting: " << one_line(text) << "\n" << std::flush;
}

}  // namespace app
