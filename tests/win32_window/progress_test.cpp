// A long write in the Win32 window: the window thread keeps handling messages, the progress
// window shows where the write is, and the write stops between two files when asked. The files
// are real; each write is made slow.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/main_window.h"
#include "app/win32/progress_window.h"
#include "app/win32/wide_text.h"
#include "support/files.h"
#include "support/slow_tags.h"
#include "win32_window/modal_watch.h"

namespace {

using namespace tunaro_win32;
using win32_test::ModalWatch;

constexpr int kFiles = 20;

// What a thread timer sees while the write runs: the longest wait between two of its ticks,
// and the progress window at the sixth file, where it stops the write as the user would.
struct Watcher {
  static inline Watcher* active = nullptr;
  int how = 0;  // 0 the stop button, 1 Esc on the progress window
  HWND main = nullptr;
  bool main_took_input = false;  // the main window enabled while the write ran
  DWORD last_tick = 0;  // 0: not timing
  DWORD longest_gap = 0;
  std::wstring phase, file;
  bool stopped = false;

  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    Watcher& self = *active;
    const DWORD now = GetTickCount();
    // The main window takes no input while its fields are written out.
    if (IsWindowEnabled(self.main)) self.main_took_input = true;
    // Timed while files are written: from the progress window's first tick to the stop.
    const HWND progress = FindWindowW(ProgressWindow::class_name, nullptr);
    const bool writing = progress && IsWindowVisible(progress) && !self.stopped;
    if (writing && self.last_tick) self.longest_gap = std::max(self.longest_gap, now - self.last_tick);
    self.last_tick = writing ? now : 0;
    if (!writing) return;
    const std::wstring file = window_text(GetDlgItem(progress, ProgressWindow::file_label));
    if (file.rfind(L"[6/20]", 0) != 0) return;
    self.phase = window_text(GetDlgItem(progress, ProgressWindow::phase_label));
    self.file = file;
    self.stopped = true;
    const HWND button = GetDlgItem(progress, IDCANCEL);
    if (self.how == 0) {
      SendMessageW(button, BM_CLICK, 0, 0);
    } else {
      PostMessageW(GetFocus() ? GetFocus() : button, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    }
  }
};

TEST(ProgressWindowTest, StopsAfterTheFileBeingWrittenAndKeepsAnswering) {
  for (const int how : {0, 1}) {
    SCOPED_TRACE(how == 0 ? "the stop button" : "Esc");
    testing_support::SlowTags tags;
    MainWindow window(&tags);
    ShowWindow(window.window(), SW_SHOWNORMAL);
    UpdateWindow(window.window());
    testing_support::TempDir dir;
    std::vector<std::string> before;
    for (int n = 1; n <= kFiles; ++n) {
      before.push_back(testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
      testing_support::write_file(dir / ((n < 10 ? "Track0" : "Track") + std::to_string(n) + ".mp3"), before.back());
    }
    TfrmMain& form = window.form();
    form.edtASX.set_text(dir / "album.asx");
    form.edtBase.set_text(dir / "Track");
    form.edtBaseNum.set_text("01");
    form.edtMp3Num.set_text(std::to_string(kFiles));
    form.edtAsxNum.set_text(std::to_string(kFiles));
    form.edtYear.set_text("2001");
    for (int n = 1; n <= kFiles; ++n) form.StringGrid1.set_cell(1, n, "Tune " + std::to_string(n));

    Watcher watcher;
    watcher.how = how;
    watcher.main = window.window();
    Watcher::active = &watcher;
    std::wstring notice;
    {
      ModalWatch watch;
      watch.then([&](HWND box) {
        notice = win32_test::message_of(box);
        ModalWatch::press(box, IDOK);
      });
      const UINT_PTR timer = SetTimer(nullptr, 0, 10, Watcher::tick);
      window.run_handler([&] { form.sbtnExecClick(); });
      KillTimer(nullptr, timer);
    }
    Watcher::active = nullptr;
    EXPECT_FALSE(watcher.main_took_input);
    EXPECT_TRUE(IsWindowEnabled(window.window()));
    EXPECT_EQ(watcher.phase, widen_utf8("ﾀｸﾞを書き込んでいます"));
    EXPECT_EQ(watcher.file, L"[6/20] Track06.mp3");
    for (int n = 1; n <= kFiles; ++n) {
      SCOPED_TRACE(n);
      const std::string path = dir / ((n < 10 ? "Track0" : "Track") + std::to_string(n) + ".mp3");
      EXPECT_EQ(testing_support::read_file(path) != before[static_cast<std::size_t>(n - 1)], n <= 6);
    }
    EXPECT_EQ(notice, widen_utf8("中止しました\n20個のﾌｧｲﾙのうち6個に書き込みました"));
    EXPECT_EQ(form.last_write_outcome(), writer::WriteOutcome::stopped);
    std::printf("slowest answer of the window's thread during the write: %lu ms\n",
                static_cast<unsigned long>(watcher.longest_gap));
    EXPECT_LT(watcher.longest_gap, 100u);
  }
}

}  // namespace
