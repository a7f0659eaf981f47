#pragma once
// Everything modal: the file dialog, message boxes and the About box.
// Texts crossing the shell (messages, captions, titles) are UTF-8.

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

struct OpenDialog {
  std::string title, default_ext, file_name, filter;  // title and filter UTF-8; file_name a path
  int filter_index = 1;
  // The folder the dialog opens in (a path); empty, or a folder that is gone: the shell's own choice.
  std::string initial_dir;
};

enum class Icon { error, question, information };

// Where a long command stands: it is at file index (from 1) of count, path (a path), in phase.
struct Progress {
  enum class Phase { tags, renames };
  Phase phase = Phase::tags;
  int index = 0;
  int count = 0;
  std::string path;
};
enum class Buttons { ok, yes_no };
enum class Answer { ok, yes, no, closed };

class Shell {
 public:
  virtual ~Shell() = default;
  // true: the user chose dialog.file_name (in the file system's encoding).
  virtual bool run_open_dialog(OpenDialog& dialog) = 0;
  virtual Answer message_box(std::string_view text, std::string_view caption, Icon icon, Buttons buttons) = 0;
  // The same box with detail (UTF-8) shown under the text where the shell can, smaller; a
  // shell that cannot shows the box without it.
  virtual Answer message_box_with_detail(std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
                                         std::string_view /*detail*/) {
    return message_box(text, caption, icon, buttons);
  }
  // Shows the About box modally; a fresh one each time.
  virtual void run_about_box() {}
  // Tells the user that a long command is running.
  virtual void set_busy(bool /*busy*/) {}
  // Shows, while a command runs, what it is waiting for (UTF-8); "" takes it away.
  virtual void set_status(std::string_view /*text*/) {}

  // Runs work, which touches files and may call every other method of this shell, and returns
  // when it is done, rethrowing what it threw. A window runs it off its own thread, keeps
  // answering, shows its progress and offers a way to stop; without one it runs here and now.
  virtual void run_long(const std::function<void()>& work) { work(); }
  // Called by the work of run_long before each file.
  virtual void show_progress(const Progress& /*progress*/) {}
  // true once the user asked the work of run_long to stop: it ends before its next file.
  virtual bool stop_requested() { return false; }
};

}  // namespace toolkit
