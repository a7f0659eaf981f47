/*
 * Drives the Win32 main window with window messages and checks what it then shows, holds and
 * reports. The fixture builds and shows a fresh window for each test, so no state carries over
 * between tests. The shared behaviours run through a view driver wrapped around that window; the
 * other tests reach controls by their form-table names and read back places, widths, pictures and
 * focus. A modal window blocks the call that opens it, so its answer must be queued in a
 * ModalWatch before that call. Focus changes arrive late and are waited for by pumping messages.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/form_table.h"
#include "app/version.h"
#include "app/pictures.h"
#include "app/win32/about_box.h"
#include "app/win32/control_ids.h"
#include "app/win32/grid_control.h"
#include "app/win32/look.h"
#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"
#include "win32_window/modal_watch.h"
#include "win32_window/win32_view_driver.h"
#include "window_behaviour/behaviours.h"

namespace {

using namespace tunaro_win32;
using win32_test::ModalWatch;
using win32_test::pump_messages;
using win32_test::pump_until;

// Gives the control's rectangle in its parent's client coordinates. GetWindowRect answers in
// screen coordinates, and a RECT is laid out as two POINTs, so one MapWindowPoints call with a
// count of 2 converts both corners.
RECT place_in_parent(HWND control) {
  RECT at;
  GetWindowRect(control, &at);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&at), 2);
  return at;
}

// Measures with the font the control itself reports. A fresh DC holds the system font, so without
// the WM_GETFONT selection the width would be that of another face. The old font goes back in
// before the DC is released.
int text_width(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}



class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<MainWindow>();
    ShowWindow(window_->window(), SW_SHOWNORMAL);
    // Paints at once; otherwise WM_PAINT would wait until the message queue is empty.
    UpdateWindow(window_->window());
  }
  HWND at(const char* name) const { return window_->control(name); }

  std::unique_ptr<MainWindow> window_;
};

}  // namespace

namespace window_behaviour {
// A failed behaviour's name, not its bytes.
void PrintTo(const Behaviour& behaviour, std::ostream* out) { *out << behaviour.name; }
}  // namespace window_behaviour

namespace {

// The behaviours both windows share (tests/window_behaviour), against this window.
class WindowBehaviour : public WindowTest, public testing::WithParamInterface<window_behaviour::Behaviour> {};

TEST_P(WindowBehaviour, OfTheWin32Window) {
  ASSERT_EQ(window_->dpi(), 96u) << "the form table is at 96 dpi";
  win32_test::Win32ViewDriver view(*window_);
  // The behaviours return their failures as data instead of asserting, so each one is reported
  // here at the file and line where it was noted, and one run can report several.
  for (const auto& failure : window_behaviour::run(GetParam(), view)) ADD_FAILURE_AT(failure.file, failure.line) << failure.text;
}

INSTANTIATE_TEST_SUITE_P(Shared, WindowBehaviour, testing::ValuesIn(window_behaviour::behaviours()),
                         [](const testing::TestParamInfo<window_behaviour::Behaviour>& behaviour) {
                           // The name becomes part of the test's name, so googletest needs it to
                           // be unique and made of letters, digits and underscores only.
                           return std::string(behaviour.param.name);
                         });

// What a picture button shows: its image list's picture, opaque pixels as 0xRRGGBB and clear
// ones as -1.
std::vector<long long> shown_picture(HWND button, SIZE& size) {
  // Reads image 0 back out of the button's image list, colour and mask separately, and merges them
  // into one value per pixel. The size is set before the image is fetched, so the caller has it
  // even when the result is empty. The two bitmaps in IMAGEINFO belong to the image list and must
  // not be deleted here.
  BUTTON_IMAGELIST list{};
  SendMessageW(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
  int width = 0, height = 0;
  ImageList_GetIconSize(list.himl, &width, &height);
  size = {width, height};
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(list.himl, 0, &info)) return {};
  BITMAPINFO format{};
  // The negative height asks for rows from the top down, the order in which the expected pixels
  // are compared; a positive one would give the picture upside down.
  format.bmiHeader = {sizeof format.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const auto rows = [&](HBITMAP bitmap) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return pixels;
  };
  const auto colour = rows(info.hbmImage), mask = rows(info.hbmMask);
  std::vector<long long> shown;
  // A set mask bit means a clear pixel and comes out of GetDIBits as white, so any nonzero colour
  // bits mark it. The top byte of a 32-bit BI_RGB pixel carries no colour and is masked off.
  for (std::size_t i = 0; i < colour.size(); ++i)
    shown.push_back((mask[i] & 0xFFFFFFu) ? -1 : static_cast<long long>(colour[i] & 0xFFFFFFu));
  return shown;
}

// Puts a picture into the form shown_picture returns: alpha 0 becomes -1 and any other alpha
// counts as opaque. For example 0xFF102030 becomes 0x102030, while 0x00102030 becomes -1.
std::vector<long long> expected_picture(const pictures::Image& image) {
  std::vector<long long> expected;
  for (const std::uint32_t argb : image.pixels) expected.push_back((argb >> 24) ? static_cast<long long>(argb & 0xFFFFFFu) : -1);
  return expected;
}

// A move to a 144-dpi monitor: the window, its controls, fonts and pictures grow by half.
TEST_F(WindowTest, EverythingScalesAtAnotherDpi) {
  SIZE size{};
  EXPECT_EQ(shown_picture(at("sbtnASX"), size), expected_picture(pictures::folder_picture()));
  EXPECT_EQ(size.cx, 17);
  EXPECT_EQ(size.cy, 16);

  const SIZE frame = frame_size(615, 353, static_cast<DWORD>(GetWindowLongPtrW(window_->window(), GWL_STYLE)),
                                static_cast<DWORD>(GetWindowLongPtrW(window_->window(), GWL_EXSTYLE)), 144);
  // WM_DPICHANGED carries the new dpi in both words of wParam and a suggested window rectangle in
  // lParam. 144 over 96 is the factor 1.5 that the numbers below rest on.
  RECT suggested{100, 50, 100 + frame.cx, 50 + frame.cy};
  SendMessageW(window_->window(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  // The frame is left out: the system draws it, and here at the dpi it really has.
  EXPECT_EQ(window_->dpi(), 144u);
  const RECT place = place_in_parent(at("sbtnExec"));
  EXPECT_EQ(place.left, 12);
  EXPECT_EQ(place.top, 486);
  EXPECT_EQ(place.right, 224);
  EXPECT_EQ(place.bottom, 524);
  // The full-width character takes twice the width of the Latin letter, 18 against 9, and keeps
  // that ratio at the new dpi.
  EXPECT_EQ(text_width(at("edtArtist"), L"A"), 9);
  EXPECT_EQ(text_width(at("edtArtist"), L"漢"), 18);

  // The first element spells out std::pair so that the list's type can be deduced; the other two
  // are converted to it.
  for (const auto& [name, picture] : {std::pair{"sbtnASX", pictures::folder_picture()},
                                      {"sbtnExec", pictures::floppy_picture()},
                                      {"sbtnHelp", pictures::help_picture()}}) {
    SCOPED_TRACE(name);
    // Compared pixel by pixel with the base picture scaled to 26 by 24: 17 × 1.5 is 25.5, rounded
    // up, and 16 × 1.5 is 24.
    EXPECT_EQ(shown_picture(at(name), size), expected_picture(pictures::scaled(picture, 26, 24)));
    EXPECT_EQ(size.cx, 26);
    EXPECT_EQ(size.cy, 24);
  }
}

// The faces asked for are there (the test prefix maps them to the IPA fonts), so that the
// shared behaviours measure the fonts the window is meant to have.
TEST_F(WindowTest, TheFontFacesAskedForAreThere) {
  EXPECT_TRUE(has_face(proportional_faces[0]));
  EXPECT_TRUE(has_face(fixed_faces[0]));
}

// The grid has the keyboard at start; the control that had it before a message box or the About
// box has it again after the box is closed.
TEST_F(WindowTest, FocusStartsInTheGridAndComesBackAfterAMessageBox) {
  SetForegroundWindow(window_->window());
  // Activation may come after SetForegroundWindow has returned. The wait gives up after a time
  // limit, so the check that follows is what decides.
  pump_until([&] { return GetFocus() == at("StringGrid1"); });
  EXPECT_EQ(GetFocus(), at("StringGrid1"));
  struct Case {
    const char* box;
    const char* focused;
    std::function<void(MainWindow&)> open;
    ModalWatch::Answer close;
  };
  // Each case opens its box by a different route: an exception thrown inside a handler, and a
  // click on the help button. Both calls return only once the box is closed, which the queued
  // answer does.
  const Case cases[] = {
      {"a message box", "edtAlbum",
       [](MainWindow& window) { window.run_handler([] { throw toolkit::ConvertError("'x' は整数ではありません"); }); },
       [](HWND box) { ModalWatch::press(box, IDOK); }},
      {"the About box", "cmbRename",
       [](MainWindow& window) { SendMessageW(window.control("sbtnHelp"), BM_CLICK, 0, 0); },
       [](HWND box) { SendMessageW(GetDlgItem(box, ids::SpeedButton1), BM_CLICK, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    SetFocus(at(c.focused));
    // Without this the check after the box could not tell a restored focus from one that never was
    // on the control.
    ASSERT_EQ(GetFocus(), at(c.focused));
    {
      ModalWatch watch;
      watch.then(c.close);
      c.open(*window_);
      EXPECT_EQ(watch.seen(), 1);
    }
    pump_until([&] { return GetFocus() == at(c.focused); });
    EXPECT_EQ(GetFocus(), at(c.focused));
  }
}

// One tool tip a picture button (the shared behaviours check each one's text).
TEST_F(WindowTest, OneToolTipAPictureButton) {
  int buttons = 0;
  // Each comparison adds 1 or 0, so the expected count follows the form table when buttons are
  // added or removed.
  for (const app::FormControl& control : app::form_controls()) buttons += control.kind == app::ControlKind::picture_button;
  ASSERT_NE(window_->tool_tips(), nullptr);
  EXPECT_EQ(SendMessageW(window_->tool_tips(), TTM_GETTOOLCOUNT, 0, 0), buttons);
}

// A press on a column's right edge and a drag widen or narrow that column: the number column
// where it stands, the title column once scrolled to its end.
TEST_F(WindowTest, ColumnsWidenByDraggingTheirHeadingEdge) {
  GridControl& grid = window_->grid();
  HWND shown = grid.window();
  // Pressed just inside the column's right edge, dragged by so many pixels.
  const auto drag = [&](int col, int by) {
    // The edge is read afresh for every drag, since the one before has moved it. The press lands
    // one pixel inside the edge, yet the column must change by exactly the given amount: pressed
    // at edge - 1 and let go at edge + 30, it grows by 30. The messages are sent, not posted, so
    // the new width can be read straight afterwards.
    const int edge = grid.cell_rect(col, 0).right;
    SendMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge - 1, 5));
    SendMessageW(shown, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + by, 5));
    SendMessageW(shown, WM_LBUTTONUP, 0, MAKELPARAM(edge + by, 5));
  };
  const auto scroll_range = [&] {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(shown, SB_HORZ, &info);
    // nMax is the last position, counted from 0, so one more gives the scrollable width. It is
    // compared with the title column's width alone; the number column is not part of it.
    return info.nMax + 1;
  };

  // Away from an edge a press changes no width; the title column's edge is out of sight.
  SendMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(GridControl::fixed_column_width + 20, 5));
  SendMessageW(shown, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(GridControl::fixed_column_width + 80, 5));
  SendMessageW(shown, WM_LBUTTONUP, 0, MAKELPARAM(GridControl::fixed_column_width + 80, 5));
  EXPECT_EQ(grid.column_width(0), GridControl::fixed_column_width);
  EXPECT_EQ(grid.column_width(1), GridControl::title_column_width);

  drag(0, 30);
  EXPECT_EQ(grid.column_width(0), GridControl::fixed_column_width + 30);
  // The mouse taken away mid-drag (another window's capture): the drag is over.
  SendMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grid.cell_rect(0, 0).right - 1, 5));
  // Makes the system send WM_CAPTURECHANGED to the grid. The move to x = 200 that follows would
  // change the width if the drag were still going on.
  ReleaseCapture();
  SendMessageW(shown, WM_MOUSEMOVE, 0, MAKELPARAM(200, 5));
  EXPECT_EQ(grid.column_width(0), GridControl::fixed_column_width + 30);

  SendMessageW(shown, WM_HSCROLL, SB_BOTTOM, 0);
  RECT client;
  GetClientRect(shown, &client);
  // The drags below press on this edge, so they mean nothing unless it lies inside the client
  // area.
  ASSERT_LE(grid.cell_rect(1, 0).right, client.right) << "scrolled to its end, the title column's edge is in sight";
  drag(1, 100);
  EXPECT_EQ(grid.column_width(1), GridControl::title_column_width + 100);
  EXPECT_EQ(scroll_range(), GridControl::title_column_width + 100) << "the new width can be scrolled to";
  drag(1, -300);
  // The drags add up: 100 wider, then 300 narrower, leaves the column 200 below its starting
  // width, and the scroll range follows it down as well as up.
  EXPECT_EQ(grid.column_width(1), GridControl::title_column_width - 200);
  EXPECT_EQ(scroll_range(), GridControl::title_column_width - 200);
  EXPECT_EQ(grid.column_width(0), GridControl::fixed_column_width + 30);
}

// Borrowed from the fixture, not owned: valid only while the test that sets it is running.
MainWindow* unattended = nullptr;

// Opens a message box with no answer queued. The watch must close it, or message_box would not
// return, and must report a failure; the macro takes in that failure and passes only if there is
// exactly one, containing the given text.
TEST_F(WindowTest, ModalLeftOpenFailsAtOnce) {
  unattended = window_.get();
  ModalWatch watch;
  EXPECT_NONFATAL_FAILURE(unattended->shell().message_box("nobody answers", "Tunaro", toolkit::Icon::information,
                                                          toolkit::Buttons::ok),
                          "a modal window was left open");
  EXPECT_EQ(watch.seen(), 1);
}

// Goes through the whole life of the box twice, once for each way of closing it. The second round
// also shows that the box can be opened again after being destroyed.
TEST_F(WindowTest, AboutBoxIsBuiltFreshAndClosedByOkOrTheCloseBox) {
  EXPECT_EQ(FindWindowW(TfrmAbout::class_name, nullptr), nullptr) << "no box before the first click";
  for (const bool by_ok : {true, false}) {
    SCOPED_TRACE(by_ok ? "closed by OK" : "closed by the close box");
    ModalWatch watch;
    // Runs while the help button's click is still being handled, with the box open and the main
    // window disabled. Closing the box comes last, as the checks before it need its controls.
    watch.then([&](HWND box) {
      EXPECT_EQ(win32_test::text_of(box), L"Tunaro について");
      RECT client;
      GetClientRect(box, &client);
      EXPECT_EQ(client.right, 274);
      EXPECT_EQ(client.bottom, 74);
      EXPECT_FALSE(IsWindowEnabled(window_->window())) << "the main window takes no input meanwhile";
      // The hex escape ends at the V only because V is not a hex digit; a letter from A to F there
      // would be read as part of the character code.
      EXPECT_EQ(win32_test::text_of(GetDlgItem(box, ids::AboutLabel1)), L"Tunaro\x3000V" + widen_utf8(app::version));
      HWND image = GetDlgItem(box, ids::Image1);
      EXPECT_NE(SendMessageW(image, STM_GETICON, 0, 0), 0);
      const RECT image_at = place_in_parent(image);
      EXPECT_EQ(image_at.left, 8);
      EXPECT_EQ(image_at.top, 12);
      EXPECT_EQ(image_at.right - image_at.left, 32);
      HWND ok = GetDlgItem(box, ids::SpeedButton1);
      const RECT ok_at = place_in_parent(ok);
      EXPECT_EQ(ok_at.left, 230);
      EXPECT_EQ(ok_at.bottom, 38);
      EXPECT_FALSE(GetWindowLongPtrW(ok, GWL_STYLE) & WS_TABSTOP);
      // Centred on the screen.
      RECT frame;
      GetWindowRect(box, &frame);
      // One pixel of tolerance covers the halving of odd sums, which drops the remainder.
      EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
      EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
      // Enter and Escape do not close it.
      SendMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
      SendMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
      EXPECT_TRUE(IsWindow(box));
      if (by_ok) {
        SendMessageW(ok, BM_CLICK, 0, 0);
      } else {
        // Posted, so the box's own message loop handles it after this answer has returned.
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    });
    // Returns only after the box has closed, so the checks below see the state it leaves behind.
    SendMessageW(at("sbtnHelp"), BM_CLICK, 0, 0);
    EXPECT_EQ(watch.seen(), 1);
    EXPECT_EQ(FindWindowW(TfrmAbout::class_name, nullptr), nullptr) << "the box is destroyed once closed";
    EXPECT_TRUE(IsWindowEnabled(window_->window()));
  }
}

}  // namespace
