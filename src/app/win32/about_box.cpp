/*
 * Shows a modal About box on Win32, running its own message loop until the window is gone. The
 * constructor creates the window and builds its children from the form table, with positions and
 * sizes scaled to the window's DPI. The window procedure stores the object's pointer in the window
 * and keeps window_ in step with the window's life: set on WM_NCCREATE, null after WM_NCDESTROY. A
 * button click posts WM_CLOSE, which destroys the window, and the cleared window_ ends the loop in
 * run.
 */
#include "app/win32/about_box.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "app/form_table.h"
#include "app/win32/control_ids.h"
#include "app/win32/look.h"
#include "app/win32/resource_ids.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {
namespace {

// Without WS_VISIBLE the window stays hidden until run shows it, already sized, centred and
// filled. build passes the same two styles to frame_size, so the computed frame matches the real
// one.
constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ex_style = WS_EX_DLGMODALFRAME;

}  // namespace

TfrmAbout::TfrmAbout(HWND owner) : owner_(owner) {
  // Static, so the class is registered once, by the first box, and later boxes reuse it.
  static const ATOM registered =
      register_class(class_name, procedure, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  (void)registered;
  const app::FormWindow& shape = app::about_window;
  // Passing this lets procedure set window_ during the call, which build relies on. The size here
  // is unscaled and provisional; build replaces it.
  CreateWindowExW(ex_style, class_name, widen_utf8(shape.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                  shape.at.width, shape.at.height, owner, nullptr, GetModuleHandleW(nullptr), this);
  build();
}

// window_ is already null when the user closed the box; it is still set when a quit ended the
// loop. The icon goes after the window that shows it, and fonts_, a member, after both.
TfrmAbout::~TfrmAbout() {
  if (window_) DestroyWindow(window_);
  if (icon_) DestroyIcon(icon_);
}

void TfrmAbout::build() {
  const UINT dpi = GetDpiForWindow(window_);
  // The client area of the form, centred on the monitor the box opens on.
  const app::FormWindow& shape = app::about_window;
  const SIZE frame = frame_size(shape.at.width, shape.at.height, style, ex_style, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner_ ? owner_ : window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const int width = frame.cx, height = frame.cy;
  // Adding the monitor's own left and top keeps this right on a second screen: one spanning 1920
  // to 3840 puts a 400 pixel wide box at 1920 + (1920 - 400) / 2 = 2680.
  SetWindowPos(window_, nullptr, monitor.rcMonitor.left + (monitor.rcMonitor.right - monitor.rcMonitor.left - width) / 2,
               monitor.rcMonitor.top + (monitor.rcMonitor.bottom - monitor.rcMonitor.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);

  fonts_ = std::make_unique<Fonts>(dpi);
  // The control ids follow the table, from Image1 on (control_ids.h).
  int id = ids::Image1;
  // The id grows by one per table row, so reordering the table without the ids would break the
  // SpeedButton1 tests in procedure.
  for (const app::FormControl& control : app::about_controls()) make(control, id++, dpi);
}

void TfrmAbout::make(const app::FormControl& control, int id, UINT dpi) {
  const auto px = [dpi](int v) { return scaled(v, dpi); };
  const app::Rect96& at = control.at;
  const HFONT font = control.font == app::FontKind::ui_underlined ? fonts_->ui_underlined() : fonts_->ui();
  const std::wstring caption = widen_utf8(control.caption);
  const auto child = [&](const wchar_t* type, const wchar_t* text, DWORD kind) {
    // For a child window the menu argument carries the control id.
    HWND made = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | kind, px(at.left), px(at.top), px(at.width),
                                px(at.height), window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
  };
  if (control.kind == app::ControlKind::label && control.picture == app::Picture::program) {
    // Loaded without LR_SHARED, so this object owns the icon and the destructor frees it.
    icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(TUNARO_ICON), IMAGE_ICON,
                                          px(at.width), px(at.height), LR_DEFAULTCOLOR));
    HWND image = child(L"STATIC", nullptr, SS_ICON | SS_REALSIZECONTROL);
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    SetWindowPos(image, nullptr, 0, 0, px(at.width), px(at.height), SWP_NOMOVE | SWP_NOZORDER);
  } else if (control.kind == app::ControlKind::label) {
    // Sized to its text where the form gives no size.
    const SIZE size = text_size(window_, font, caption);
    HWND made = child(L"STATIC", caption.c_str(), SS_LEFT | SS_NOPREFIX);
    // Width and height are decided separately: a zero width with a height of 13 gives the measured
    // text width and a scaled 13.
    SetWindowPos(made, nullptr, 0, 0, at.width ? px(at.width) : size.cx, at.height ? px(at.height) : size.cy,
                 SWP_NOMOVE | SWP_NOZORDER);
  } else if (control.kind == app::ControlKind::picture_button && control.flat) {
    HWND button = child(L"BUTTON", caption.c_str(), BS_OWNERDRAW);
    // The subclass tracks the mouse for hot_, while the drawing itself arrives in procedure as
    // WM_DRAWITEM.
    SetWindowSubclass(button, button_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
  } else {
    throw std::logic_error("a control the About box cannot make");
  }
}

void TfrmAbout::run(HWND owner) {
  // EnableWindow returns nonzero if the window was already disabled. Such an owner is left
  // disabled afterwards, since someone else is holding it.
  TfrmAbout box(owner);
  // Modal: the owner takes no input until the box is gone.
  const bool owner_was_enabled = owner && !EnableWindow(owner, FALSE);
  ShowWindow(box.window_, SW_SHOW);
  MSG message;
  bool quit = false;
  WPARAM quit_code = 0;
  while (box.window_ && IsWindow(box.window_)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = true;
      quit_code = message.wParam;
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (owner_was_enabled) EnableWindow(owner, TRUE);
  // The box was destroyed while its owner was disabled, so Windows may have activated another
  // window. The owner must be enabled before this call.
  if (owner) SetActiveWindow(owner);
  // The quit was meant for the loop that runs the program.
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
}

// Posted rather than sent, so the button finishes handling its click before it is destroyed.
void TfrmAbout::SpeedButton1Click() { PostMessageW(window_, WM_CLOSE, 0, 0); }

LRESULT CALLBACK TfrmAbout::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages can arrive before this one, with no pointer stored yet, hence the null checks on self
  // below. It goes on to DefWindowProcW, whose result lets creation continue.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TfrmAbout*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TfrmAbout*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
      if (LOWORD(wparam) == ids::SpeedButton1 && HIWORD(wparam) == BN_CLICKED && self) self->SpeedButton1Click();
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (!self || item->CtlID != static_cast<UINT>(ids::SpeedButton1)) break;
      RECT area = item->rcItem;
      // Repaints are requested without erasing, so this fill is what removes an earlier edge.
      FillRect(item->hDC, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      // Flat: an edge only under the mouse pointer, sunken while pressed.
      if (item->itemState & ODS_SELECTED) {
        DrawEdge(item->hDC, &area, BDR_SUNKENOUTER, BF_RECT);
      } else if (self->hot_) {
        DrawEdge(item->hDC, &area, BDR_RAISEDINNER, BF_RECT);
      }
      // The caption in the font the form gives it.
      HGDIOBJ old = SelectObject(item->hDC, reinterpret_cast<HFONT>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0)));
      SetBkMode(item->hDC, TRANSPARENT);
      SetTextColor(item->hDC, GetSysColor(COLOR_BTNTEXT));
      const std::wstring caption = window_text(item->hwndItem);
      DrawTextW(item->hDC, caption.c_str(), static_cast<int>(caption.size()), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      // The device context is only lent for this message and must get its old font back.
      SelectObject(item->hDC, old);
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_NCDESTROY:
      if (self) self->window_ = nullptr;
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK TfrmAbout::button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR data) {
  auto* self = reinterpret_cast<TfrmAbout*>(data);
  switch (message) {
    case WM_SETFOCUS:
      // The button takes no focus: hand it back to where it came from.
      if (wparam) SetFocus(reinterpret_cast<HWND>(wparam));
      return 0;
    case WM_MOUSEMOVE:
      // One leave notice is requested per entry; WM_MOUSELEAVE clears hot_, so the next entry asks
      // again.
      if (!self->hot_) {
        self->hot_ = true;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window;
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      self->hot_ = false;
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, button_procedure, 1);
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tunaro_win32
