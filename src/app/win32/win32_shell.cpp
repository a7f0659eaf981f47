/*
 * Shows the program's dialogs and runs long work on a second thread while the calling thread goes
 * on handling messages. run_long owns the progress window and publishes it in progress_, which
 * also steers other methods: while it is set, message boxes, status texts and busy changes asked
 * for by another thread go through handed_over to the window's thread. show_progress and
 * stop_requested need no such detour, as they only fill a guarded slot or read an atomic flag.
 */
#include "app/win32/win32_shell.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "app/progress_text.h"
#include "app/win32/about_box.h"
#include "app/win32/progress_window.h"
#include "app/win32/wide_text.h"
#include "toolkit/worker.h"

namespace tunaro_win32 {
namespace {

// Long paths: the dialog may hand back more than MAX_PATH characters.
constexpr std::size_t path_room = 32768;

// A busy pointer over a dialog would tell the user not to answer it.
class ArrowWhileModal {
 public:
  explicit ArrowWhileModal(bool busy) : busy_(busy) {
    if (busy_) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }
  ~ArrowWhileModal() {
    if (busy_) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  }
  ArrowWhileModal(const ArrowWhileModal&) = delete;
  ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;

 private:
  bool busy_;
};

bool is_folder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Nothing chosen yet: where rips are kept, not the program's own folder.
std::wstring music_folder() {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Music, 0, nullptr, &path)) && is_folder(path)) folder = path;
  // The path has to be freed even when the call failed; null is allowed here.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::wstring filter_for_dialog(std::string_view filter) {
  std::wstring wide = widen_utf8(filter);
  for (wchar_t& c : wide)
    if (c == L'|') c = L'\0';
  wide.push_back(L'\0');
  wide.push_back(L'\0');
  return wide;
}

// Returns false and leaves dialog unchanged when the user cancels or the box cannot be shown.
bool Win32Shell::run_open_dialog(toolkit::OpenDialog& dialog) {
  ArrowWhileModal arrow(busy_);
  const std::wstring title = widen_utf8(dialog.title);
  const std::wstring filter = filter_for_dialog(dialog.filter);
  // The dialog wants the bare extension, so "*.abc" and ".abc" both become "abc".
  std::wstring extension = widen_utf8(dialog.default_ext);
  while (!extension.empty() && (extension[0] == L'*' || extension[0] == L'.')) extension.erase(0, 1);

  std::wstring folder;
  // A folder that is named but does not exist leaves folder empty, and the choice to the system;
  // the music folder is used only when none was named.
  if (!dialog.initial_dir.empty() && is_folder(widen_utf8(dialog.initial_dir))) {
    folder = widen_utf8(dialog.initial_dir);
  } else if (dialog.initial_dir.empty()) {
    folder = music_folder();
  }
  std::wstring name = widen_utf8(dialog.file_name);
  if (!name.empty()) {
    // A name that is itself a folder becomes the place to start, with no file filled in.
    if (is_folder(name)) {
      folder = name;
      name.clear();
    } else if (const auto cut = name.find_last_of(L"\\/"); cut != std::wstring::npos) {
      // The separator is kept, so "C:\b.x" starts in "C:\" and not in "C:", which means the
      // drive's current folder. If the folder is gone, only the file name is used.
      if (is_folder(name.substr(0, cut + 1))) folder = name.substr(0, cut + 1);
      name.erase(0, cut + 1);
    }
  }
  std::wstring chosen(path_room, L'\0');
  // At most path_room - 1 characters are copied into the zero-filled buffer, so a closing NUL
  // remains.
  name.copy(chosen.data(), std::min(name.size(), path_room - 1));

  OPENFILENAMEW box{};
  box.lStructSize = sizeof box;
  box.hwndOwner = owner_;
  box.lpstrFilter = filter.c_str();
  box.nFilterIndex = static_cast<DWORD>(dialog.filter_index);
  box.lpstrFile = chosen.data();
  box.nMaxFile = static_cast<DWORD>(chosen.size());
  box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  box.lpstrTitle = title.empty() ? nullptr : title.c_str();
  box.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // OFN_NOCHANGEDIR keeps the process's current folder, on which relative paths depend, as it was.
  box.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              OFN_DONTADDTORECENT;
  if (!GetOpenFileNameW(&box)) return false;
  chosen.resize(chosen.find(L'\0'));
  dialog.file_name = narrow_utf8(chosen);
  dialog.filter_index = static_cast<int>(box.nFilterIndex);
  return true;
}

toolkit::Answer Win32Shell::message_box(std::string_view text, std::string_view caption, toolkit::Icon icon,
                                        toolkit::Buttons buttons) {
  return message_box_with_detail(text, caption, icon, buttons, {});
}

toolkit::Answer Win32Shell::message_box_with_detail(std::string_view text, std::string_view caption,
                                                    toolkit::Icon icon, toolkit::Buttons buttons,
                                                    std::string_view detail) {
  toolkit::Answer answer = toolkit::Answer::closed;
  // On the work's thread this runs the same method again on the window's thread, where handed_over
  // returns false and the box is shown. The references stay valid because this thread waits.
  if (handed_over([&] { answer = message_box_with_detail(text, caption, icon, buttons, detail); })) return answer;
  ArrowWhileModal arrow(busy_);
  std::wstring shown = widen_utf8(text);
  if (!detail.empty()) shown += L"\n\n" + widen_utf8(detail);
  UINT style = buttons == toolkit::Buttons::yes_no ? MB_YESNO : MB_OK;
  style |= icon == toolkit::Icon::error ? MB_ICONERROR : icon == toolkit::Icon::question ? MB_ICONQUESTION : MB_ICONINFORMATION;
  // Over the progress window while it is shown, where the user is looking.
  const HWND owner = progress_ && IsWindowVisible(progress_->window()) ? progress_->window() : owner_;
  // Without an owner the box must not hide behind other programs' windows.
  style |= owner ? MB_APPLMODAL : MB_TASKMODAL | MB_SETFOREGROUND;
  const int pressed = MessageBoxW(owner, shown.c_str(), widen_utf8(caption).c_str(), style);
  // A box enables its owner when it closes; the main window stays held while the work runs.
  if (progress_ && owner_) EnableWindow(owner_, FALSE);
  switch (pressed) {
    case IDOK: return toolkit::Answer::ok;
    case IDYES: return toolkit::Answer::yes;
    case IDNO: return toolkit::Answer::no;
    // Also reached when MessageBoxW fails and returns 0.
    default: return toolkit::Answer::closed;
  }
}

void Win32Shell::run_about_box() {
  ArrowWhileModal arrow(busy_);
  TfrmAbout::run(owner_);
}

void Win32Shell::set_status(std::string_view text) {
  if (handed_over([&] { set_status(text); })) return;
  if (!owner_) return;
  // An empty title_ means that no status is shown, so the owner's title is read just once: "Main"
  // becomes "Main - one" and then "Main - two", not "Main - one - two". Clearing the status
  // empties title_ again, so the next one picks up a title changed in between.
  if (title_.empty()) {
    const int length = GetWindowTextLengthW(owner_);
    title_.assign(static_cast<std::size_t>(length) + 1, L'\0');
    title_.resize(static_cast<std::size_t>(GetWindowTextW(owner_, title_.data(), length + 1)));
  }
  const std::wstring shown = text.empty() ? title_ : title_ + L" - " + widen_utf8(text);
  SetWindowTextW(owner_, shown.c_str());
  if (text.empty()) title_.clear();
}

void Win32Shell::set_busy(bool busy) {
  if (handed_over([&] { set_busy(busy); })) return;
  busy_ = busy;
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

bool Win32Shell::handed_over(const std::function<void()>& call) {
  // progress_ is set before the worker starts and cleared after it is joined, so the worker can
  // read it without a lock.
  if (!progress_ || GetCurrentThreadId() == window_thread_) return false;
  progress_->call_on_window_thread(call);
  return true;
}

void Win32Shell::run_long(const std::function<void()>& work) {
  auto progress = std::make_unique<ProgressWindow>(owner_);
  const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Without a window or an event the work runs right here: progress_ stays null, so no stop can be
  // asked for, and an exception goes straight to the caller.
  if (!progress->window() || !done) {
    if (done) CloseHandle(done);
    work();
    return;
  }
  // EnableWindow returns zero when the window was enabled before. An owner that was already
  // disabled is not enabled at the end.
  const bool owner_was_enabled = owner_ && !EnableWindow(owner_, FALSE);
  progress_ = progress.get();
  std::exception_ptr failure;
  std::thread worker = toolkit::start_work(work, failure, [done] { SetEvent(done); });

  const ULONGLONG started = GetTickCount64();
  bool shown = false, quit = false;
  WPARAM quit_code = 0;
  for (;;) {
    DWORD wait = INFINITE;
    if (!shown) {
      const ULONGLONG elapsed = GetTickCount64() - started;
      if (elapsed >= app::progress_delay_ms) {
        progress->show();
        shown = true;
      } else {
        // Messages end the wait early, so the rest is worked out anew each round: with a delay of
        // 500 ms and 120 gone, it waits 380.
        wait = static_cast<DWORD>(app::progress_delay_ms - elapsed);
      }
    }
    // The event is handle 0, so this result means that the work is done; messages and timeouts
    // give other values. QS_ALLINPUT includes sent messages, on which call_on_window_thread
    // depends, and MWMO_INPUTAVAILABLE also wakes for input that was seen but left in the queue.
    if (MsgWaitForMultipleObjectsEx(1, &done, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0) break;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // The work cannot be abandoned halfway, so the quit is remembered and the loop goes on
        // until the event is set.
        quit = true;
        quit_code = message.wParam;
        continue;
      }
      // Gives the progress window its dialog keys; Esc arrives there as an IDCANCEL command.
      if (shown && IsDialogMessageW(progress->window(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The event is set while the thread is still running, so the handle, progress_ and failure are
  // touched only after the join.
  worker.join();
  CloseHandle(done);
  progress_ = nullptr;
  // Enabled before the progress window goes, so that the main window, not another program's,
  // becomes the active one.
  if (owner_was_enabled) EnableWindow(owner_, TRUE);
  progress.reset();
  if (owner_) SetActiveWindow(owner_);
  // The quit was meant for the loop that runs the program.
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
  // Thrown last, once the owner is enabled again and the progress window is gone.
  if (failure) std::rethrow_exception(failure);
}

void Win32Shell::show_progress(const toolkit::Progress& progress) {
  if (progress_) progress_->post_progress(progress);
}

bool Win32Shell::stop_requested() { return progress_ && progress_->stop_requested(); }

}  // namespace tunaro_win32
