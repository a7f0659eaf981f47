#pragma once
// Modal windows under test: a thread timer, which fires inside any modal loop of the test's
// thread (MessageBoxW, GetOpenFileNameW, the About box), hands each modal window that shows
// up to the next scripted answer. A modal window with no answer left fails the test at once
// and is closed, so a test never waits on a box nobody will answer.

#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>

namespace win32_test {

inline std::wstring text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The text a message box shows.
inline std::wstring message_of(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);
  return text ? text_of(text) : std::wstring();
}

class ModalWatch {
 public:
  using Answer = std::function<void(HWND modal)>;

  ModalWatch() {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 20, tick);
  }
  ~ModalWatch() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) found no modal window";
  }
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

  void then(Answer answer) { answers_.push_back(std::move(answer)); }
  int seen() const { return seen_; }

  // Answers for the common boxes.
  static void press(HWND modal, int button) { PostMessageW(modal, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }

 private:
  static BOOL CALLBACK each(HWND window, LPARAM self_pointer) {
    auto* self = reinterpret_cast<ModalWatch*>(self_pointer);
    if (!IsWindowVisible(window) || self->handled_.count(window)) return TRUE;
    const std::wstring type = class_of(window);
    if (type != L"#32770" && type != L"TfrmAbout") return TRUE;
    self->handled_.insert(window);
    ++self->seen_;
    if (self->answers_.empty()) {
      ADD_FAILURE() << "a modal window was left open: \"" << testing::PrintToString(text_of(window)) << "\" "
                    << testing::PrintToString(message_of(window));
      if (type == L"TfrmAbout") {
        PostMessageW(window, WM_CLOSE, 0, 0);
      } else {
        press(window, IDCANCEL);
        press(window, IDNO);
        press(window, IDOK);
      }
      return TRUE;
    }
    Answer answer = std::move(self->answers_.front());
    self->answers_.pop_front();
    answer(window);
    return TRUE;
  }

  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (active_ && !active_->busy_) {
      active_->busy_ = true;  // an answer may itself run a modal loop
      EnumThreadWindows(GetCurrentThreadId(), each, reinterpret_cast<LPARAM>(active_));
      active_->busy_ = false;
    }
  }

  static inline ModalWatch* active_ = nullptr;
  UINT_PTR timer_ = 0;
  std::deque<Answer> answers_;
  std::set<HWND> handled_;
  int seen_ = 0;
  bool busy_ = false;
};

}  // namespace win32_test
