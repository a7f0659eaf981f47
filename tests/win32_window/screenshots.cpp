// Not a test: pictures of the window for a person to look at, kept out of the test suite.
//   xvfb-run -a scripts/wine-test BUILD BUILD/tests/win32_window/tunaro_window_screenshots.exe --screenshots=DIR
// (DIR a Windows path, such as Z:\tmp\shots).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/grid_control.h"
#include "app/win32/look.h"
#include "app/win32/main_window.h"
#include "app/win32/progress_window.h"
#include "sjis/encoding.h"
#include "win32_window/modal_watch.h"

// Joined as folder, backslash, name and ".bmp" in shoot(); the fixture's set-up fails while it is
// empty.
extern std::string screenshot_dir;

namespace {

using namespace tunaro_win32;

// Handles the thread's messages in twenty rounds with 10 ms between them, so at least about 200 ms
// pass. Painting is done through messages, and a picture taken without this would show the window
// half drawn.
void settle() {
  for (int i = 0; i < 20; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// The screen's top-left w × h pixels as a 24-bit BMP.
void shoot(const char* name, int w = 700, int h = 500) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // A positive height means rows stored from the bottom up, the usual order of a BMP file, so the
  // bits can be written out without turning them over.
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  // GDI may still hold the copy in its batch; it has to be finished before the program reads the
  // bits itself.
  GdiFlush();
  // Rows are padded to a multiple of four bytes: 700 pixels take 2100 bytes and need no padding,
  // 701 would take 2103 and be stored as 2104.
  const DWORD size = static_cast<DWORD>(((w * 3 + 3) / 4) * 4 * h);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  // A 24-bit picture has no colour table, so the pixels follow straight after the two headers.
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  std::ofstream out(screenshot_dir + "\\" + name + ".bmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), size);
  // The bitmap must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// Builds a new window for each picture test and fills it with mixed full-width and half-width text
// and forty titles. The model holds these texts in Shift-JIS, so UTF-8 literals are converted
// first.
class Screenshots : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so window_ is not used while it is
    // still null.
    ASSERT_FALSE(screenshot_dir.empty()) << "usage: --screenshots=DIR";
    window_ = std::make_unique<MainWindow>();
    // shoot() copies from the screen's top-left corner, so the window has to stand there.
    SetWindowPos(window_->window(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window_->window(), SW_SHOWNORMAL);
    auto& form = window_->form();
    form.edtArtist.set_text(sjis::from_utf8("ABCバンド ｱｰﾃｨｽﾄ 漢字mix").value());
    form.edtAlbum.set_text(sjis::from_utf8("アルバム 123 ﾃｽﾄ").value());
    form.edtYear.set_text("2026");
    form.edtGenre.set_text("J-Pop");
    form.edtASX.set_text("C:\\Music\\album.asx");
    form.edtAsxNum.set_text("40");
    form.StringGrid1.set_cell(1, 0, "+---+----+----+----+----+----+");
    for (int row = 1; row <= 40; ++row) {
      form.StringGrid1.set_cell(0, row, std::to_string(row));
      form.StringGrid1.set_cell(1, row, sjis::from_utf8("曲 " + std::to_string(row) + " ﾀｲﾄﾙ title").value());
    }
    settle();
  }
  std::unique_ptr<MainWindow> window_;
};

TEST_F(Screenshots, Window) {
  shoot("main");
  SendMessageW(window_->control("cmbGenre"), CB_SHOWDROPDOWN, TRUE, 0);
  settle();
  shoot("genres");
  SendMessageW(window_->control("cmbGenre"), CB_SHOWDROPDOWN, FALSE, 0);
  window_->grid().set_current(40);
  settle();
  shoot("grid40");
  {
    win32_test::ModalWatch watch;
    // Runs from the watch's timer while message_box() below is still waiting. settle() dispatches
    // further timer ticks in here; the watch's busy flag keeps them from handling the box again.
    watch.then([](HWND box) {
      settle();
      shoot("message");
      win32_test::ModalWatch::press(box, IDNO);
    });
    window_->shell().message_box("30ﾊﾞｲﾄを超えています。\n続けますか？", "Tunaro", toolkit::Icon::question,
                                 toolkit::Buttons::yes_no);
  }
  {
    win32_test::ModalWatch watch;
    watch.then([](HWND box) {
      settle();
      shoot("failed", 1024, 768);
      win32_test::ModalWatch::press(box, IDOK);
    });
    window_->shell().message_box_with_detail("[C:\\Music\\Track02.mp3]の書き込みに失敗しました", "Tunaro",
                                             toolkit::Icon::error, toolkit::Buttons::ok,
                                             "読み取り専用のﾌｧｲﾙです");
  }
  // The pointer over the write button, its tool tip up.
  RECT button;
  GetWindowRect(window_->control("sbtnExec"), &button);
  SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  PostMessageW(window_->control("sbtnExec"), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  // Five rounds are at least one second, time for the tip's delay to run out.
  for (int wait = 0; wait < 5; ++wait) settle();
  shoot("tool_tip");
  SendMessageW(window_->tool_tips(), TTM_POP, 0, 0);
  // The title column scrolled to its end and narrowed by its edge, twice, until it all shows.
  HWND grid = window_->grid().window();
  SendMessageW(grid, WM_HSCROLL, SB_BOTTOM, 0);
  for (const int by : {-500, -200}) {
    // Read anew for each drag, because the first one has moved the edge.
    const int edge = window_->grid().cell_rect(1, 0).right;
    SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge - 1, 5));
    SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + by, 5));
    SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(edge + by, 5));
  }
  settle();
  shoot("title_dragged");
  {
    win32_test::ModalWatch watch;
    watch.then([](HWND box) {
      settle();
      shoot("about");
      PostMessageW(box, WM_CLOSE, 0, 0);
    });
    window_->form().sbtnHelpClick();
  }
  // As after a move to a 144-dpi monitor.
  const HWND main = window_->window();
  // The outer size is worked out for 144 dpi and passed as the suggested rectangle, as the system
  // does with this message. Half as large again, 615 × 353 is about 923 × 530, which fits the 960
  // × 600 pixels copied below.
  const SIZE frame = frame_size(615, 353, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)),
                                static_cast<DWORD>(GetWindowLongPtrW(main, GWL_EXSTYLE)), 144);
  RECT suggested{10, 10, 10 + frame.cx, 10 + frame.cy};
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  settle();
  shoot("main144", 960, 600);
}

// The progress of a long write over the window, at its sixth file, then stopping.
TEST_F(Screenshots, Progress) {
  ProgressWindow progress(window_->window());
  // No write runs here: the state is handed to the progress window directly, as a writer would
  // report it.
  progress.post_progress({toolkit::Progress::Phase::tags, 6, 20, "C:\\Music\\Track06.mp3"});
  progress.show();
  settle();
  shoot("progress");
  progress.request_stop();
  settle();
  shoot("progress_stopping");
}

}  // namespace
