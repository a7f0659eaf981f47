#pragma once
// The About box: built fresh from its form table (app::about_controls) on every showing, shown modally over its
// owner, destroyed when closed.

#include <windows.h>

#include <memory>

#include "app/win32/look.h"

namespace app {
struct FormControl;
}

namespace tunaro_win32 {

class TfrmAbout {
 public:
  static constexpr const wchar_t* class_name = L"TfrmAbout";

  // Creates, shows and destroys one box; returns once it is closed.
  static void run(HWND owner);

  void SpeedButton1Click();

 private:
  explicit TfrmAbout(HWND owner);
  ~TfrmAbout();
  TfrmAbout(const TfrmAbout&) = delete;
  TfrmAbout& operator=(const TfrmAbout&) = delete;
  void build();
  void make(const app::FormControl& control, int id, UINT dpi);
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                           DWORD_PTR self);

  HWND owner_;
  HWND window_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  HICON icon_ = nullptr;
  bool hot_ = false;
};

}  // namespace tunaro_win32
