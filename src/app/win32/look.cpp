/*
 * Picks and creates the fonts, measures text and windows, and registers window classes. Fonts
 * takes the first installed face of each list through has_face and owns the three handles until it
 * is destroyed, so no window may still be using them then. Sizes given at 96 dpi pass through
 * scaled, while text_size returns device pixels for the font it is handed.
 */
#include "app/win32/look.h"

namespace tunaro_win32 {
namespace {

// Being called at all proves that the face exists; returning 0 ends the enumeration at the first
// match.
int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) {
  *reinterpret_cast<bool*>(seen) = true;
  return 0;
}

template <std::size_t N>
const wchar_t* first_present(const wchar_t* const (&faces)[N]) {
  for (const wchar_t* face : faces)
    if (has_face(face)) return face;
  // With no listed face installed, the name is still passed on, and CreateFontW leaves the
  // substitute to the system.
  return faces[0];
}

HFONT make_font(const wchar_t* face, UINT dpi, BYTE pitch, bool underline, BYTE quality = DEFAULT_QUALITY) {
  // A negative height asks for character height without internal leading: at 144 dpi, 12 becomes
  // -18.
  return CreateFontW(-scaled(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, pitch | FF_MODERN, face);
}

}  // namespace

SIZE text_size(HWND window, HFONT font, std::wstring_view text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

SIZE frame_size(int width, int height, DWORD style, DWORD ex_style, UINT dpi) {
  RECT frame{0, 0, scaled(width, dpi), scaled(height, dpi)};
  AdjustWindowRectExForDpi(&frame, style, FALSE, ex_style, dpi);
  // The adjusted rectangle usually starts at negative coordinates, so the size is the difference
  // of its edges, not right and bottom alone.
  return {frame.right - frame.left, frame.bottom - frame.top};
}

ATOM register_class(const wchar_t* name, WNDPROC procedure, HBRUSH background, HICON icon, HICON small_icon) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = background;
  type.lpszClassName = name;
  type.hIcon = icon;
  type.hIconSm = small_icon;
  return RegisterClassExW(&type);
}

bool has_face(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // Cuts a longer name to LF_FACESIZE - 1 characters and always terminates it.
  lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
  bool seen = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, found, reinterpret_cast<LPARAM>(&seen), 0);
  ReleaseDC(nullptr, dc);
  return seen;
}

std::wstring face_of(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return face;
}

Fonts::Fonts(UINT dpi)
    : ui_(make_font(first_present(proportional_faces), dpi, VARIABLE_PITCH, false)),
      // Without an antialiased edge a stem stands on whole pixels, right under the ruler's mark.
      fixed_(make_font(first_present(fixed_faces), dpi, FIXED_PITCH, false, NONANTIALIASED_QUALITY)),
      underlined_(make_font(first_present(proportional_faces), dpi, VARIABLE_PITCH, true)) {}

Fonts::~Fonts() {
  DeleteObject(ui_);
  DeleteObject(fixed_);
  DeleteObject(underlined_);
}

}  // namespace tunaro_win32
