/*
 * Passes the write command's messages and state to the shell, remembering whether busy or a status
 * line is on so that the destructor undoes only what is still set.
 */
#include "writer/dialogs.h"

namespace writer {

namespace {
constexpr std::string_view caption = "Tunaro";
}

Dialogs::~Dialogs() {
  if (status_shown_) shell_.set_status({});
  if (busy_) shell_.set_busy(false);
}

void Dialogs::set_busy(bool busy) {
  // Repeated calls with the same value do not reach the shell, so calls need not be paired.
  if (busy == busy_) return;
  busy_ = busy;
  shell_.set_busy(busy);
}

void Dialogs::set_status(std::string_view text) {
  if (text.empty() && !status_shown_) return;
  status_shown_ = !text.empty();
  shell_.set_status(text);
}

void Dialogs::error(std::string_view text, std::string_view reason) {
  if (reason.empty()) {
    shell_.message_box(text, caption, toolkit::Icon::error, toolkit::Buttons::ok);
  } else {
    shell_.message_box_with_detail(text, caption, toolkit::Icon::error, toolkit::Buttons::ok, reason);
  }
}

bool Dialogs::ask(std::string_view text) {
  return shell_.message_box(text, caption, toolkit::Icon::question, toolkit::Buttons::yes_no) != toolkit::Answer::no;
}

void Dialogs::notice(std::string_view text) {
  shell_.message_box(text, caption, toolkit::Icon::information, toolkit::Buttons::ok);
}

bool Dialogs::next_file(toolkit::Progress::Phase phase, int index, int count, const std::string& path) {
  // A stop is looked for before progress is shown, so a file that will not be begun is never
  // announced.
  if (shell_.stop_requested()) return false;
  shell_.show_progress({phase, index, count, path});
  return true;
}

}  // namespace writer
