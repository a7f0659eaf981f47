#pragma once
// The window of a long command on Win32: what it does, the file it is at, a progress bar and the
// stop button (Esc and the close box stop too). It lives, hidden, for the whole command, and is
// also where the work's thread hands the window's thread what only that thread may do.

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "toolkit/shell.h"

namespace tunaro_win32 {

class Fonts;

class ProgressWindow {
 public:
  static constexpr const wchar_t* class_name = L"TunaroProgress";
  enum Id { phase_label = 100, file_label, bar };  // the stop button is IDCANCEL

  explicit ProgressWindow(HWND owner);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  HWND window() const { return window_; }
  // Centred over the owner, the stop button focused.
  void show();
  bool stop_requested() const { return stop_.load(); }
  void request_stop();

  // From any thread: the latest progress, drawn when the window's thread gets to it.
  void post_progress(const toolkit::Progress& progress);
  // From the work's thread: runs call on the window's thread, waiting for it.
  void call_on_window_thread(const std::function<void()>& call);

 private:
  void build();
  void draw_progress();
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND owner_;
  HWND window_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::atomic<bool> stop_{false};
  std::mutex latest_lock_;
  std::optional<toolkit::Progress> latest_;
};

}  // namespace tunaro_win32
