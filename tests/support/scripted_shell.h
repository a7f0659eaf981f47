#pragma once
// A Shell for tests: plays back queued dialog results and answers, records every message box.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/shell.h"

namespace testing_support {

struct MessageRecord {
  std::string text, caption;
  toolkit::Icon icon;
  toolkit::Buttons buttons;
  std::string detail;  // "" for a box without one
};

class ScriptedShell : public toolkit::Shell {
 public:
  // The next file dialog returns path as chosen; nullopt cancels it.
  void queue_dialog(std::optional<std::string> path) { dialogs_.push_back(std::move(path)); }
  // The next yes/no question gets this answer. OK boxes need no answer.
  void queue_answer(toolkit::Answer answer) { answers_.push_back(answer); }

  bool run_open_dialog(toolkit::OpenDialog& dialog) override {
    seen_dialogs.push_back(dialog);
    if (dialogs_.empty()) {
      ADD_FAILURE() << "unexpected file dialog: " << dialog.title;
      return false;
    }
    auto result = std::move(dialogs_.front());
    dialogs_.pop_front();
    if (!result) return false;
    dialog.file_name = *result;
    return true;
  }

  toolkit::Answer message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                              toolkit::Buttons buttons) override {
    messages.push_back({std::string(text), std::string(caption), icon, buttons, {}});
    if (buttons == toolkit::Buttons::ok) return toolkit::Answer::ok;
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return toolkit::Answer::no;
    }
    const auto answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  toolkit::Answer message_box_with_detail(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                          toolkit::Buttons buttons, std::string_view detail) override {
    const toolkit::Answer answer = message_box(text, caption, icon, buttons);
    messages.back().detail = detail;
    return answer;
  }

  void run_about_box() override { ++about_boxes; }
  void set_busy(bool busy) override { busy_changes.push_back(busy); }
  void show_progress(const toolkit::Progress& progress) override { progress_shown.push_back(progress); }
  // The user's stop, once progress for stop_after files has been shown.
  bool stop_requested() override { return stop_after && static_cast<int>(progress_shown.size()) >= *stop_after; }

  // Just the texts, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }
  bool script_used_up() const { return dialogs_.empty() && answers_.empty(); }

  std::vector<MessageRecord> messages;
  std::vector<toolkit::OpenDialog> seen_dialogs;
  std::vector<bool> busy_changes;
  std::vector<toolkit::Progress> progress_shown;
  std::optional<int> stop_after;
  int about_boxes = 0;

 private:
  std::deque<std::optional<std::string>> dialogs_;
  std::deque<toolkit::Answer> answers_;
};

}  // namespace testing_support
