/*
 * Drives the Win32 window for the behaviour tests. It finds each control by its form name, acts on
 * it with window messages and reads back what the controls themselves report. Everything runs on
 * the window's own thread, so waiting means pumping messages, and keys and focus changes first
 * make sure that the window is active. Modal boxes block the call that opens them, so their
 * answers are queued beforehand and run from a timer inside the box's own loop, each seeing its
 * box through a small adapter.
 */
#include "win32_window/win32_view_driver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/win32/about_box.h"
#include "app/win32/control_ids.h"
#include "app/win32/grid_control.h"
#include "app/win32/wide_text.h"
#include "sjis/encoding.h"
#include "win32_window/modal_watch.h"

namespace win32_test {

using tunaro_win32::GridControl;
using tunaro_win32::narrow_utf8;
using tunaro_win32::widen_utf8;

// Five rounds of emptying the queue with 20 ms between them, so about 100 ms in all. The pauses
// let timers and late messages arrive, which a single pass over the queue would miss.
void pump_messages() {
  MSG msg;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

// Gives up after 20 rounds, about two seconds. The condition is tried before any pumping and once
// more for the result, so it must give the same answer when asked again right after it succeeded.
bool pump_until(const std::function<bool()>& done) {
  for (int round = 0; round < 20 && !done(); ++round) pump_messages();
  return done();
}

namespace {

// Shows one open box to a test's act. It keeps only the window handle and owns nothing, so it is
// of use only while the box is open.
class Win32Modal : public window_behaviour::Modal {
 public:
  explicit Win32Modal(HWND box) : box_(box) {}
  std::string title() override { return narrow_utf8(text_of(box_)); }
  // Splits at blank lines: "A\n\nB" is cut at 1, goes on from 3 and gives "A" and "B". An empty
  // text gives no paragraphs, not one empty one.
  std::vector<std::string> paragraphs() override {
    const std::string text = narrow_utf8(message_of(box_));
    std::vector<std::string> shown;
    for (std::size_t from = 0; !text.empty();) {
      const std::size_t end = text.find("\n\n", from);
      // Without a further blank line end is npos, and the length is still far more than what is
      // left, so substr takes the rest.
      shown.push_back(text.substr(from, end - from));
      if (end == std::string::npos) break;
      from = end + 2;
    }
    return shown;
  }
  // LoadIconW hands out shared handles for the system's icons, so comparing handles is enough to
  // tell them apart. An icon other than these three, or none, gives nullopt.
  std::optional<toolkit::Icon> icon() override {
    HWND image = GetDlgItem(box_, 0x14);  // Windows' message box
    if (!image) image = GetDlgItem(box_, 0x440);  // Wine's
    const auto shown = reinterpret_cast<HICON>(SendMessageW(image, STM_GETICON, 0, 0));
    if (!shown) return std::nullopt;
    if (shown == LoadIconW(nullptr, IDI_ERROR)) return toolkit::Icon::error;
    if (shown == LoadIconW(nullptr, IDI_QUESTION)) return toolkit::Icon::question;
    if (shown == LoadIconW(nullptr, IDI_INFORMATION)) return toolkit::Icon::information;
    return std::nullopt;
  }
  // The click on the About box's button is sent and has been handled on return; the press on a
  // message box is only posted, so that box is still open when this returns.
  void press_ok() override {
    if (class_of(box_) == tunaro_win32::TfrmAbout::class_name) {
      SendMessageW(GetDlgItem(box_, tunaro_win32::ids::SpeedButton1), BM_CLICK, 0, 0);
    } else {
      ModalWatch::press(box_, IDOK);
    }
  }
  void close() override { PostMessageW(box_, WM_SYSCOMMAND, SC_CLOSE, 0); }
  // The path is set at once while OK is only posted, so the text is in place by the time the
  // dialog handles the button.
  void choose_file(const std::string& path) override {
    SetDlgItemTextW(box_, 0x47c, widen_utf8(path).c_str());
    ModalWatch::press(box_, IDOK);
  }

 private:
  HWND box_;
};

// The virtual key of a key named as the form table names keys.
UINT virtual_key(std::string_view name) {
  static const std::pair<std::string_view, UINT> named[] = {
      {"Tab", VK_TAB},     {"Down", VK_DOWN},         {"Up", VK_UP},         {"End", VK_END},
      {"Home", VK_HOME},   {"Backspace", VK_BACK},    {"Return", VK_RETURN}, {"Escape", VK_ESCAPE},
  };
  for (const auto& [text, key] : named)
    if (name == text) return key;
  // "F2" gives VK_F1 + 2 - 1, which is VK_F2. The length check leaves a lone "F" to the next line,
  // as the letter key.
  if (name.size() >= 2 && name[0] == 'F') return VK_F1 + static_cast<UINT>(std::stoi(std::string(name.substr(1)))) - 1;
  // Virtual key codes of digits and capital letters equal their ASCII codes. A small letter would
  // name another key: 'v' is 0x76, which is VK_F7.
  if (name.size() == 1) return static_cast<unsigned char>(name[0]);
  ADD_FAILURE() << "no virtual key for " << name;
  return 0;
}

// Changes the thread's own key table, which GetKeyState reads; the high bit means held. The table
// is read first so that the other keys keep their state.
void hold_control(bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace

Win32ViewDriver::Win32ViewDriver(tunaro_win32::MainWindow& window) : window_(window) {
  activate();
  pump_messages();
}

std::string Win32ViewDriver::title() { return narrow_utf8(text_of(window_.window())); }

window_behaviour::Place Win32ViewDriver::client_area() {
  RECT client;
  GetClientRect(window_.window(), &client);
  return {client.left, client.top, client.right - client.left, client.bottom - client.top};
}

bool Win32ViewDriver::minimise() {
  ShowWindow(window_.window(), SW_MINIMIZE);
  return IsIconic(window_.window());
}

// Group boxes and push buttons share the class "Button", so for these two the type bits of the
// style decide as well.
bool Win32ViewDriver::drawn_as(const char* name, app::ControlKind kind) {
  using enum app::ControlKind;
  const std::wstring type = class_of(at(name));
  switch (kind) {
    case grid: return type == GridControl::class_name;
    case panel: return type == L"TunaroPanel";
    case group_box: return type == L"Button" && (control_style(name) & BS_TYPEMASK) == BS_GROUPBOX;
    case picture_button: return type == L"Button" && (control_style(name) & BS_TYPEMASK) != BS_GROUPBOX;
    case label:
    case ruler: return type == L"Static";
    case edit:
    case path_edit: return type == L"Edit";
    case list: return type == L"ComboBox";
  }
  return false;
}

std::string Win32ViewDriver::parent_of(const char* name) {
  const HWND parent = GetParent(at(name));
  if (parent == window_.window()) return app::form_window.name;
  for (const app::FormControl& control : app::form_controls())
    if (at(control.name) == parent) return control.name;
  return "(a window not of the form)";
}

window_behaviour::Place Win32ViewDriver::place(const char* name) {
  RECT place;
  GetWindowRect(at(name), &place);
  // GetWindowRect answers in screen coordinates; the two corners are mapped into the parent's
  // client area, so a control inside a panel is placed relative to that panel.
  MapWindowPoints(nullptr, GetParent(at(name)), reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

std::optional<window_behaviour::Font> Win32ViewDriver::font(const char* name) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(at(name), WM_GETFONT, 0, 0));
  if (!font) return std::nullopt;
  LOGFONTW shape{};
  GetObjectW(font, sizeof shape, &shape);
  // The kind is told by the handle, not by the face or size: a font that merely looks the same
  // leaves it empty.
  std::optional<app::FontKind> kind;
  if (font == window_.fonts().fixed()) kind = app::FontKind::fixed;
  if (font == window_.fonts().ui()) kind = app::FontKind::ui;
  // A negative lfHeight gives the character height and a positive one the cell height; only the
  // size is reported.
  return window_behaviour::Font{kind, static_cast<int>(std::abs(shape.lfHeight))};
}

int Win32ViewDriver::text_width(const char* name, const std::string& text) {
  HWND control = at(name);
  const std::wstring wide = widen_utf8(text);
  HDC dc = GetDC(control);
  // A fresh device context has the system font selected, so without this the width would be
  // measured in the wrong font. The old font goes back in before the context is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

std::string Win32ViewDriver::text(const char* name) {
  // A list's text is that of its selected item, and empty when nothing is selected, where the
  // index is -1.
  if (class_of(at(name)) == L"ComboBox") {
    const int index = current_index(name);
    return index < 0 ? std::string() : items(name)[static_cast<std::size_t>(index)];
  }
  return narrow_utf8(text_of(at(name)));
}

// The left edge of each "+": a field says where it draws a character (EM_POSFROMCHAR); a
// static control draws its text from its left edge, one character after another.
std::vector<int> Win32ViewDriver::marks_drawn(const char* name, const std::string& text) {
  HWND control = at(name);
  const std::wstring wide = widen_utf8(text);
  const bool field = class_of(control) == L"Edit";
  // EM_POSFROMCHAR can only place characters the field holds, so the text is first set through the
  // form's own edit. This replaces what the field showed.
  if (field) (form().*app::form_control(name).edit).set_text(sjis::from_utf8(text).value());
  // Marks are given relative to the left edge of the main window's client area, so those of
  // controls in different parents can be compared.
  POINT origin{0, 0};
  ClientToScreen(window_.window(), &origin);
  RECT shown;
  GetWindowRect(control, &shown);
  std::vector<int> marks;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] != L'+') continue;
    POINT at_plus{shown.left + text_width(name, narrow_utf8(wide.substr(0, i))), 0};
    if (field) {
      const LRESULT where = SendMessageW(control, EM_POSFROMCHAR, i, 0);
      // The position can be negative when the text is scrolled to the left. LOWORD drops the sign,
      // so -5 arrives as 65531, and the cast to short brings it back.
      at_plus = {static_cast<short>(LOWORD(where)), 0};
      ClientToScreen(control, &at_plus);
    }
    marks.push_back(at_plus.x - origin.x);
  }
  return marks;
}

std::string Win32ViewDriver::tool_tip(const char* name) {
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tip control finds a tool by this pair of owner window and id, so both must match what the
  // tool was registered with; otherwise the answer is an empty text.
  tool.hwnd = GetParent(at(name));
  tool.uId = reinterpret_cast<UINT_PTR>(at(name));
  tool.lpszText = text;
  if (!SendMessageW(window_.tool_tips(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
  SendMessageW(window_.tool_tips(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return narrow_utf8(text);
}

std::vector<std::string> Win32ViewDriver::items(const char* name) {
  HWND box = at(name);
  std::vector<std::string> texts;
  const auto count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
    // The length comes without the terminating null that CB_GETLBTEXT also writes: for "Rock" the
    // buffer holds 5 characters and is then cut to the 4 reported as copied.
    std::wstring text(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    texts.push_back(narrow_utf8(text));
  }
  return texts;
}

int Win32ViewDriver::current_index(const char* name) {
  return static_cast<int>(SendMessageW(at(name), CB_GETCURSEL, 0, 0));
}

// Activation goes through the X server and comes late: wait for it, lest it hand the focus
// back to where the window last had it.
// Xvfb without a window manager now and then takes the activation away in the middle of a
// test; the user would click the window again, which gives the focus back where it was.
void Win32ViewDriver::activate() {
  const auto settled = [&] { return GetActiveWindow() == window_.window() && IsChild(window_.window(), GetFocus()); };
  // The focus is remembered only while the window is in order, so that it can be given back after
  // the activation was lost.
  if (settled()) {
    last_focus_ = GetFocus();
    return;
  }
  SetForegroundWindow(window_.window());
  pump_until([&] { return GetActiveWindow() == window_.window(); });
  // The remembered control may have been destroyed since, as a closed cell editor is, hence the
  // IsWindow check.
  if (!IsChild(window_.window(), GetFocus()) && IsWindow(last_focus_)) SetFocus(last_focus_);
  pump_until(settled);
}

void Win32ViewDriver::focus(const char* name) {
  // Until the focus stays put: a late activation gives it back to where the window last had it.
  for (int round = 0; round < 10; ++round) {
    activate();
    SetFocus(at(name));
    pump_messages();
    // Checked after pumping, since a late activation could have moved the focus meanwhile. After
    // ten rounds it returns without reporting a failure.
    if (GetFocus() == at(name) && GetActiveWindow() == window_.window()) break;
  }
}

std::string Win32ViewDriver::focused() {
  activate();  // a window that lost the activation has no focus until it has it back
  HWND focus = GetFocus();
  // An open cell editor holds the focus itself, in a window of its own, and counts as the grid.
  if (focus && focus == window_.grid().editor()) return "StringGrid1";
  for (const app::FormControl& control : app::form_controls())
    if (at(control.name) == focus) return control.name;
  return focus ? "(a window not of the form)" : "";
}

// A click's focus, as a button's own WM_LBUTTONDOWN asks for it.
void Win32ViewDriver::offer_focus(const char* name) { SetFocus(at(name)); }

// The key down and up, each handed to the window first as the message loop does, then what the
// keys queued (the characters TranslateMessage made of them).
void Win32ViewDriver::press(const char* key) {
  std::string_view name(key);
  const bool control = name.starts_with("Ctrl+");
  if (control) name.remove_prefix(5);
  const UINT vk = virtual_key(name);
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // Activating may pump messages, so it comes before Ctrl is held; otherwise those messages would
  // be handled as if Ctrl were down.
  activate();
  hold_control(control);
  for (const bool down : {true, false}) {
    // Asked anew for the key up, because the key down may have moved the focus, as Tab does.
    HWND to = GetFocus();
    if (!to) to = window_.window();
    // The lParam has a repeat count of 1 and the scan code from bit 16. The key up also sets bits
    // 30 and 31: the key was down before and is now being released.
    MSG message{to, down ? UINT{WM_KEYDOWN} : UINT{WM_KEYUP}, vk,
                static_cast<LPARAM>(1 | (scan << 16) | (down ? 0u : 0xC0000000u)), static_cast<DWORD>(GetMessageTime()), {}};
    if (!window_.translate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MSG queued;
    while (PeekMessageW(&queued, nullptr, 0, 0, PM_REMOVE)) {
      if (!window_.translate(queued)) {
        TranslateMessage(&queued);
        DispatchMessageW(&queued);
      }
    }
  }
  // Only now, after the queue is empty, so that the queued characters were also handled with Ctrl
  // held.
  hold_control(false);
}

// Sends characters only, with no key down or up. The focus is asked for each one, so if a
// character opens an editor that takes the focus, the rest go there.
void Win32ViewDriver::type(const std::string& text) {
  activate();
  for (const wchar_t c : widen_utf8(text)) SendMessageW(GetFocus(), WM_CHAR, c, 1);
}

void Win32ViewDriver::set_cursor(const char* name, int character) {
  // Equal start and end place the caret and select nothing.
  SendMessageW(at(name), EM_SETSEL, static_cast<WPARAM>(character), character);
}

// Wine's clipboard manager opens the clipboard for a moment after each change, to hand the
// text to the X server: whoever opens it meanwhile is refused, so wait until it is free.
bool Win32ViewDriver::open_clipboard() {
  // Asking again after success does no harm: the window that has the clipboard open may open it
  // once more, and one close ends it.
  return pump_until([&] { return OpenClipboard(window_.window()) != FALSE; });
}

void Win32ViewDriver::paste(const char* name, const std::string& text) {
  set_clipboard(text);
  SendMessageW(at(name), WM_PASTE, 0, 0);
}

void Win32ViewDriver::set_clipboard(const std::string& text) {
  // For "a\nb" the CR goes in at 1 and the search goes on from 3, past the LF just handled. Text
  // that already has CR LF would get a second CR, so callers pass plain LF.
  std::wstring wide = widen_utf8(text);
  // The clipboard's text ends its lines as Windows does.
  for (std::size_t i = 0; (i = wide.find(L'\n', i)) != std::wstring::npos; i += 2) wide.insert(i, 1, L'\r');
  // A failed assertion returns from this function only; the caller goes on.
  ASSERT_TRUE(open_clipboard());
  EmptyClipboard();
  // The format needs the terminating null, hence the extra character, and the clipboard needs
  // movable memory.
  const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  auto* chars = static_cast<wchar_t*>(GlobalLock(data));
  std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, chars);
  GlobalUnlock(data);
  // From here the system owns the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
  // Whoever reads it next (the edit's paste, the window's Ctrl+V) opens it once, and gets
  // nothing when it cannot.
  if (open_clipboard()) CloseClipboard();
}

// Sent, so it returns only when the click's handler has finished. A click that opens a modal box
// therefore has to run inside with_modals.
void Win32ViewDriver::click(const char* name) { SendMessageW(at(name), BM_CLICK, 0, 0); }

int Win32ViewDriver::grid_shown_rows() { return window_.grid().shown_rows(); }

// Reads the form's grid, converted as the view converts it for showing, so rows out of sight can
// be read too.
std::string Win32ViewDriver::grid_cell(int col, int row) {
  return narrow_utf8(tunaro_win32::shown_text(window_.form().StringGrid1.cell(col, row)));
}

int Win32ViewDriver::grid_row_height(int row) {
  const RECT cell = window_.grid().cell_rect(1, row);
  return cell.bottom - cell.top;
}

int Win32ViewDriver::grid_column_width(int col) { return window_.grid().column_width(col); }

void Win32ViewDriver::grid_set_current(int row) { window_.grid().set_current(row); }

int Win32ViewDriver::grid_current_row() { return window_.grid().current_row(); }

bool Win32ViewDriver::grid_row_in_sight(int row) {
  RECT client;
  GetClientRect(window_.grid().window(), &client);
  const RECT cell = window_.grid().cell_rect(1, row);
  // The row must lie wholly between the heading row and the bottom edge; one that is partly cut
  // off does not count.
  return cell.top >= GridControl::row_height && cell.bottom <= client.bottom;
}

// No editor gives nullopt, while an open editor on an empty cell gives an empty string.
std::optional<std::string> Win32ViewDriver::grid_editor_text() {
  HWND editor = window_.grid().editor();
  if (!editor) return std::nullopt;
  return narrow_utf8(text_of(editor));
}

void Win32ViewDriver::drag_column_edge(int col, int by) {
  GridControl& grid = window_.grid();
  HWND shown = grid.window();
  const int edge = grid.cell_rect(col, 0).right;
  // Takes hold one pixel inside the column's right edge, at a height within the headings. With the
  // edge at 100 and by 20, the press is at 99 and the release at 120; a negative by drags to the
  // left.
  SendMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge - 1, 5));
  SendMessageW(shown, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + by, 5));
  SendMessageW(shown, WM_LBUTTONUP, 0, MAKELPARAM(edge + by, 5));
}

bool Win32ViewDriver::with_modals(const std::function<void()>& start,
                                  const std::vector<std::function<void(window_behaviour::Modal&)>>& acts) {
  int seen = 0;
  {
    // The acts are queued before start runs, because start may not return until its boxes are
    // closed. The watch's destructor fails the test for an act that found no box.
    ModalWatch watch;
    for (const auto& act : acts)
      watch.then([act](HWND box) {
        Win32Modal modal(box);
        act(modal);
      });
    start();
    // Leaves time for a box that opens only after start has returned; the watch's timer ticks
    // several times meanwhile.
    pump_messages();
    seen = watch.seen();
  }
  // The window active again, with the keyboard, before the next key or click; and the X
  // server's late word on the activation heard.
  pump_until([&] { return GetActiveWindow() == window_.window() && IsChild(window_.window(), GetFocus()); });
  for (int round = 0; round < 5; ++round) pump_messages();
  // The watch also counts boxes that had no act left, so both too few and too many boxes give
  // false.
  return seen == static_cast<int>(acts.size());
}

}  // namespace win32_test
