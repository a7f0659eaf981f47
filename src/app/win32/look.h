#pragma once
// Fonts and sizes of the window: the layout is in pixels at 96 dpi, scaled to the monitor's dpi.

#include <windows.h>

#include <string>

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

// Whether the system knows a font of this face name.
bool has_face(const wchar_t* face);
// The face a font was made with, as the system reports it.
std::wstring face_of(HFONT font);

}  // namespace tunaro_win32
