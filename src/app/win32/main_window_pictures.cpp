// The picture buttons: drawn from the program's own pictures at the window's dpi, and taking no
// focus, as they are for the mouse (and their keys); each tool tip names its key.
#include <cstdint>

#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {
namespace {

pictures::Image picture_of(app::Picture picture) {
  switch (picture) {
    case app::Picture::floppy: return pictures::floppy_picture();
    case app::Picture::help: return pictures::help_picture();
    default: return pictures::folder_picture();
  }
}

}  // namespace

HWND MainWindow::add_picture_button(const app::FormControl& control, HWND parent, int id) {
  HWND button = add(control, parent, id, 0, L"BUTTON", BS_PUSHBUTTON);
  SetWindowSubclass(button, no_focus_procedure, 1, 0);
  pictures_.push_back({button, picture_of(control.picture), *control.caption != 0});
  show_picture(pictures_.back());
  add_tool_tip(button, control);
  return button;
}

void MainWindow::add_tool_tip(HWND button, const app::FormControl& control) {
  if (!tool_tips_) {
    tool_tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tool_tips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->ui()), FALSE);
    // Wide enough for any line; a line feed starts the next one.
    SendMessageW(tool_tips_, TTM_SETMAXTIPWIDTH, 0, scaled(400, dpi_));
  }
  std::wstring text = widen_utf8(app::tool_tip(control));
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(button);
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = text.data();
  SendMessageW(tool_tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::show_picture(PictureButton& button) {
  // Drawn from the shared source at the window's dpi, magenta where the picture is clear.
  const pictures::Image image = pictures::scaled(button.source, scaled(button.source.width, dpi_),
                                                 scaled(button.source.height, dpi_));
  BITMAPINFO format{};
  format.bmiHeader = {sizeof format.bmiHeader, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HIMAGELIST list = ImageList_Create(image.width, image.height, ILC_COLOR24 | ILC_MASK, 1, 0);
  if (bitmap && bits) {
    auto* pixel = static_cast<std::uint32_t*>(bits);
    for (const std::uint32_t argb : image.pixels) *pixel++ = (argb >> 24) ? (argb & 0xFFFFFFu) : 0xFF00FFu;
    ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
  }
  if (bitmap) DeleteObject(bitmap);
  BUTTON_IMAGELIST shown{};
  shown.himl = list;
  shown.margin.left = button.beside_caption ? scaled(4, dpi_) : 0;
  shown.uAlign = button.beside_caption ? BUTTON_IMAGELIST_ALIGN_LEFT : BUTTON_IMAGELIST_ALIGN_CENTER;
  SendMessageW(button.window, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&shown));
  if (button.list) ImageList_Destroy(button.list);
  button.list = list;
}

LRESULT CALLBACK MainWindow::no_focus_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                                DWORD_PTR) {
  switch (message) {
    case WM_SETFOCUS:
      // A click must not take the focus (nor the cell editor's text) from where it is.
      if (wparam) SetFocus(reinterpret_cast<HWND>(wparam));
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, no_focus_procedure, 1);
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tunaro_win32
