/*
 * Creates a hidden popup that reports on a running command and lets another thread run calls on
 * the thread that owns the window. Progress goes through one slot guarded by a mutex:
 * post_progress fills it and posts a message, and draw_progress empties it when that message
 * arrives. call_on_window_thread sends its message instead of posting it, so its caller waits. A
 * stop is just a flag set by request_stop; the window itself stays until the object is destroyed.
 */
#include "app/win32/progress_window.h"

#include <commctrl.h>

#include "app/progress_text.h"
#include "app/win32/look.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {
namespace {

constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ex_style = WS_EX_DLGMODALFRAME;
constexpr int width_96 = 360, height_96 = 96;

constexpr UINT call_message = WM_APP + 1;      // lparam: the std::function to run
constexpr UINT progress_message = WM_APP + 2;  // the latest progress is waiting

}  // namespace

ProgressWindow::ProgressWindow(HWND owner) : owner_(owner) {
  static const ATOM registered = register_class(class_name, procedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  (void)registered;
  // The result is not kept: procedure stores the handle in window_ during WM_NCCREATE, from the
  // this pointer passed here. When creation fails, window_ is null and build is skipped.
  CreateWindowExW(ex_style, class_name, L"Tunaro", style, CW_USEDEFAULT, CW_USEDEFAULT, width_96, height_96, owner,
                  nullptr, GetModuleHandleW(nullptr), this);
  if (window_) build();
}

// This body runs before the members are destroyed, so the controls go while fonts_ still holds
// their font, and WM_NCDESTROY still finds a live object.
ProgressWindow::~ProgressWindow() {
  if (window_) DestroyWindow(window_);
}

void ProgressWindow::build() {
  const UINT dpi = GetDpiForWindow(owner_ ? owner_ : window_);
  const auto px = [dpi](int v) { return scaled(v, dpi); };
  fonts_ = std::make_unique<Fonts>(dpi);
  // The window was created with the unscaled 96-dpi numbers, so it gets its real size here, once
  // the dpi is known.
  const SIZE frame = frame_size(width_96, height_96, style, ex_style, dpi);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto child = [&](const wchar_t* type, const wchar_t* text, DWORD kind, int id, int left, int top, int w, int h) {
    HWND made = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | kind, px(left), px(top), px(w), px(h), window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->ui()), FALSE);
    return made;
  };
  child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, phase_label, 10, 8, 340, 16);
  child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, file_label, 10, 26, 340, 16);
  child(PROGRESS_CLASSW, nullptr, 0, bar, 10, 46, 340, 14);
  child(L"BUTTON", widen_utf8(app::stop_caption).c_str(), BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 270, 66, 80, 24);
}

void ProgressWindow::show() {
  RECT owner{}, self{};
  if (owner_) GetWindowRect(owner_, &owner);
  GetWindowRect(window_, &self);
  const int w = self.right - self.left, h = self.bottom - self.top;
  // An owner from 100 to 900 and a window 360 wide give a left edge of 100 + (800 - 360) / 2 =
  // 320.
  SetWindowPos(window_, HWND_TOP, owner.left + (owner.right - owner.left - w) / 2,
               owner.top + (owner.bottom - owner.top - h) / 2, 0, 0, SWP_NOSIZE);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(GetDlgItem(window_, IDCANCEL));
}

void ProgressWindow::request_stop() {
  // The first request alone gets past this; later ones leave the label and the button as they are.
  if (stop_.exchange(true)) return;
  SetDlgItemTextW(window_, phase_label, widen_utf8(app::stopping_text).c_str());
  EnableWindow(GetDlgItem(window_, IDCANCEL), FALSE);
}

void ProgressWindow::post_progress(const toolkit::Progress& progress) {
  {
    const std::lock_guard<std::mutex> hold(latest_lock_);
    // Overwrites a value not drawn yet, so a slow window skips steps instead of falling behind.
    latest_ = progress;
  }
  PostMessageW(window_, progress_message, 0, 0);
}

void ProgressWindow::call_on_window_thread(const std::function<void()>& call) {
  // The pointer to the caller's function stays valid because SendMessageW returns only after
  // procedure has run it.
  SendMessageW(window_, call_message, 0, reinterpret_cast<LPARAM>(&call));
}

void ProgressWindow::draw_progress() {
  std::optional<toolkit::Progress> progress;
  {
    const std::lock_guard<std::mutex> hold(latest_lock_);
    // Takes the value and empties the slot in one step; drawing happens outside the lock, so the
    // work's thread is not held up. When several messages were queued, the later ones find the
    // slot empty.
    progress.swap(latest_);
  }
  if (!progress) return;
  // After a stop request the stopping text must stay, so the phase is no longer written.
  if (!stop_) SetDlgItemTextW(window_, phase_label, widen_utf8(app::phase_text(progress->phase)).c_str());
  SetDlgItemTextW(window_, file_label, widen_utf8(app::file_text(*progress)).c_str());
  HWND shown = GetDlgItem(window_, bar);
  SendMessageW(shown, PBM_SETRANGE32, 0, progress->count);
  // With index 1 of 4 the bar stands at 0, with index 4 at 3: the current file does not count as
  // finished.
  SendMessageW(shown, PBM_SETPOS, static_cast<WPARAM>(progress->index - 1), 0);
}

LRESULT CALLBACK ProgressWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ProgressWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE have no object yet.
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case call_message:
      (*reinterpret_cast<const std::function<void()>*>(lparam))();
      return 0;
    case progress_message:
      self->draw_progress();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) self->request_stop();
      return 0;
    case WM_CLOSE:
      // Not passed on to DefWindowProcW, which would destroy the window while the work still uses
      // it.
      self->request_stop();
      return 0;
    case WM_SETCURSOR:
      // Working, and the stop button may be used.
      SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
      return TRUE;
    case WM_NCDESTROY:
      // The window can also go together with its owner; the destructor must not destroy it again
      // then.
      self->window_ = nullptr;
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace tunaro_win32
