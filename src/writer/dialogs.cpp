#include "writer/dialogs.h"

namespace writer {

Dialogs::~Dialogs() {
  if (busy_) shell_.set_busy(false);
}

void Dialogs::set_busy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  shell_.set_busy(busy);
}

toolkit::Answer Dialogs::show(std::string_view text, toolkit::Icon icon, toolkit::Buttons buttons) {
  return shell_.message_box(text, "Tunaro", icon, buttons);
}

void Dialogs::error(std::string_view text) {
  ++errors_shown_;
  show(text, toolkit::Icon::error, toolkit::Buttons::ok);
}

void Dialogs::error(std::string_view text, std::string_view detail) {
  if (detail.empty()) return error(text);
  shell_.message_box_with_detail(text, "Tunaro", toolkit::Icon::error, toolkit::Buttons::ok, detail);
}

bool Dialogs::ask(std::string_view text) {
  return show(text, toolkit::Icon::question, toolkit::Buttons::yes_no) != toolkit::Answer::no;
}

void Dialogs::notice(std::string_view text) { show(text, toolkit::Icon::information, toolkit::Buttons::ok); }

}  // namespace writer
