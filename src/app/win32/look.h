#pragma once
// Fonts and sizes of the windows: the layouts are in pixels at 96 dpi, scaled to the monitor's dpi.

#include <windows.h>

#include <string>
#include <string_view>

namespace tunaro_win32 {

inline int scaled(int pixels_at_96, UINT dpi) { return MulDiv(pixels_at_96, static_cast<int>(dpi), 96); }

// The two Japanese Gothic faces, 12 px at 96 dpi, Shift-JIS character set. The first face of
// each list that the system has is taken; when none is there, the system's own choice for
// the character set, which may be neither proportional nor fixed-pitch as asked.
inline constexpr const wchar_t* proportional_faces[] = {L"MS UI Gothic", L"MS PGothic", L"Meiryo UI"};
inline constexpr const wchar_t* fixed_faces[] = {L"MS Gothic", L"\xff2d\xff33 \x30b4\x30b7\x30c3\x30af"};

class Fonts {
 public:
  explicit Fonts(UINT dpi);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  HFONT ui() const { return ui_; }
  HFONT fixed() const { return fixed_; }
  HFONT ui_underlined() const { return underlined_; }

 private:
  HFONT ui_, fixed_, underlined_;
};

// The size text takes in a font, as drawn in window.
SIZE text_size(HWND window, HFONT font, std::wstring_view text);

// The outer size of a window whose client area is width × height at 96 dpi.
SIZE frame_size(int width, int height, DWORD style, DWORD ex_style, UINT dpi);

// Registers a window class of this program's module; 0 if it could not be.
ATOM register_class(const wchar_t* name, WNDPROC procedure, HBRUSH background, HICON icon = nullptr,
                    HICON small_icon = nullptr);

// Whether the system knows a font of this face name.
bool has_face(const wchar_t* face);
// The face a font was made with, as the system reports it.
std::wstring face_of(HFONT font);

}  // namespace tunaro_win32
