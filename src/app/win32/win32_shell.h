#pragma once
// The Shell on Win32: the common open-file dialog, MessageBoxW and the About box, each
// modal over the main window. Called from the work of run_long, on another thread, its methods
// run on the window's thread, the work waiting.

#include <windows.h>

#include <string>

#include "toolkit/shell.h"

namespace tunaro_win32 {

class ProgressWindow;

// "A|*.a|B|*.b" as GetOpenFileNameW takes it: NUL between the parts, two at the end.
std::wstring filter_for_dialog(std::string_view filter);

class Win32Shell : public toolkit::Shell {
 public:
  // owner may be set later, once the main window exists; nullptr: no owner.
  explicit Win32Shell(HWND owner = nullptr) : owner_(owner), window_thread_(GetCurrentThreadId()) {}
  void set_owner(HWND owner) { owner_ = owner; }
  HWND owner() const { return owner_; }

  bool run_open_dialog(toolkit::OpenDialog& dialog) override;
  toolkit::Answer message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                              toolkit::Buttons buttons) override;
  void run_about_box() override;
  // The detail as a second paragraph of the box: MessageBoxW has no place of its own for it.
  toolkit::Answer message_box_with_detail(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                          toolkit::Buttons buttons, std::string_view detail) override;
  void set_busy(bool busy) override;
  bool busy() const { return busy_; }
  // In the owner's title, after its own: the window has no room for a status line.
  void set_status(std::string_view text) override;

  // The work on a thread of its own while this thread goes on handling messages: the owner is
  // disabled, and once the work has taken half a second the progress window shows where it is
  // and offers the stop button.
  void run_long(const std::function<void()>& work) override;
  void show_progress(const toolkit::Progress& progress) override;
  bool stop_requested() override;

 private:
  // Called from the work's thread: the call is run on the window's thread instead.
  bool handed_over(const std::function<void()>& call);

  HWND owner_;
  DWORD window_thread_;
  ProgressWindow* progress_ = nullptr;  // while run_long runs
  bool busy_ = false;
  std::wstring title_;  // the owner's own title while a status is shown
};

}  // namespace tunaro_win32
