/*
 * Draws the program's pictures in code, as pixels of a fixed 16-colour palette. The button
 * pictures are tables of letters that from_rows turns into an Image through palette_colour. The
 * disc icon is computed pixel by pixel from the distance and angle to its centre, and stamp then
 * lays the letters over it, so the disc has to be drawn first. scaled resizes a finished picture
 * without mixing colours.
 */
#include "app/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace pictures {
namespace {

// One letter a pixel; '.' is transparent.
std::uint32_t palette_colour(char c) {
  // The listed letters give an opaque colour, and anything else, '.' included, gives 0, which is
  // transparent. A mistyped letter in a table therefore shows as a hole, not as an error.
  switch (c) {
    case 'k': return 0xFF000000u;
    case 'r': return 0xFF800000u;
    case 'g': return 0xFF008000u;
    case 'y': return 0xFF808000u;
    case 'b': return 0xFF000080u;
    case 'm': return 0xFF800080u;
    case 't': return 0xFF008080u;
    case 's': return 0xFFC0C0C0u;
    case 'd': return 0xFF808080u;
    case 'R': return 0xFFFF0000u;
    case 'G': return 0xFF00FF00u;
    case 'Y': return 0xFFFFFF00u;
    case 'B': return 0xFF0000FFu;
    case 'M': return 0xFFFF00FFu;
    case 'c': return 0xFF00FFFFu;
    case 'w': return 0xFFFFFFFFu;
    default: return 0u;
  }
}

template <std::size_t Rows>
Image from_rows(const std::array<std::string_view, Rows>& rows) {
  // The first row sets the width for the whole picture: a shorter row is filled up with
  // transparent pixels on the right, a longer one is cut.
  const int width = static_cast<int>(rows[0].size());
  Image image(width, static_cast<int>(Rows));
  for (int y = 0; y < static_cast<int>(Rows); ++y)
    for (int x = 0; x < width; ++x) {
      const auto& row = rows[static_cast<std::size_t>(y)];
      image.set(x, y, palette_colour(static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)] : '.'));
    }
  return image;
}

constexpr std::array<std::string_view, 16> floppy_rows{
    "................."
    , ".kkkkkkkkkkkkkk.."
    , ".kbkwwwwwwwwkbk.."
    , ".kbkwwwwwwwwkbbk."
    , ".kbkwddddddwkbbk."
    , ".kbkwwwwwwwwkbbk."
    , ".kbkwddddddwkbbk."
    , ".kbkwwwwwwwwkbbk."
    , ".kbbkkkkkkkkbbbk."
    , ".kbbbbbbbbbbbbbk."
    , ".kbbssssssssbbbk."
    , ".kbbsskkssssbbbk."
    , ".kbbsskkssssbbbk."
    , ".kbbsskkssssbbbk."
    , "..kbssssssssbbbk."
    , "...kkkkkkkkkkkkk."};

constexpr std::array<std::string_view, 16> folder_rows{
    "................."
    , "..........kkk...."
    , ".........k...k.k."
    , "..............kk."
    , ".kkk.........kkk."
    , "kyyyk............"
    , "kyyyykkkkkkk....."
    , "kyyyyyyyyyyk....."
    , "kyyyyyyyyyyk....."
    , "kyyyykkkkkkkkkkk."
    , "kyyykYYYYYYYYYk.."
    , "kyykYYYYYYYYYk..."
    , "kykYYYYYYYYYk...."
    , "kkYYYYYYYYYk....."
    , "kkkkkkkkkkk......"
    , "................."};

constexpr std::array<std::string_view, 16> help_rows{
    "................."
    , "......BBBBB......"
    , ".....BBbbbBB....."
    , "....BBb...BBb...."
    , "....BBb...BBb...."
    , ".....bb..BBBb...."
    , "........BBBb....."
    , ".......BBBb......"
    , ".......BBb......."
    , ".......BBb......."
    , "........bb......."
    , "................."
    , ".......BB........"
    , ".......BBb......."
    , "........bb......."
    , "................."};

// Glyphs for the letters on the disc: 3 × 5 for the small icon, 5 × 7 for the others.
constexpr std::array<std::string_view, 5> small_letters{
    "# ##  ###"
    , "# # #   #"
    , "# # #  ##"
    , "# # #   #"
    , "# ##  ###"};
// The rows are 15 columns wide, counting the blank at the end. program_image centres the letters
// with that number, as it does with 9 for the small ones, so a change of width must be made there
// too.
constexpr std::array<std::string_view, 7> large_letters{
    "### ####  #### "
    , " #  #   #     #"
    , " #  #   #     #"
    , " #  #   #  ### "
    , " #  #   #     #"
    , " #  #   #     #"
    , "### ####  #### "};

// Works in two passes, halo first and ink second. The halo is clipped to the opaque pixels of the
// image, but the ink is set without a check, so the caller must place the glyphs inside the image.
template <std::size_t Rows>
void stamp(Image& image, const std::array<std::string_view, Rows>& glyphs, int left, int top, int scale, char ink,
           char halo) {
  const auto at = [&](int gx, int gy) {
    if (gy < 0 || gy >= static_cast<int>(Rows)) return false;
    const auto& row = glyphs[static_cast<std::size_t>(gy)];
    return gx >= 0 && gx < static_cast<int>(row.size()) && row[static_cast<std::size_t>(gx)] == '#';
  };
  const int width = static_cast<int>(glyphs[0].size());
  // A halo keeps the letters readable over the disc's colours.
  for (int gy = -1; gy <= static_cast<int>(Rows); ++gy)
    for (int gx = -1; gx <= width; ++gx) {
      // A cell belongs to the halo when it or one of its eight neighbours is inked. The loops
      // start at -1 and run one past the end so that the ring also goes round the outer edge of
      // the glyphs.
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = at(gx + dx, gy + dy);
      if (!near || at(gx, gy)) continue;
      for (int sy = 0; sy < scale; ++sy)
        for (int sx = 0; sx < scale; ++sx) {
          const int x = left + gx * scale + sx, y = top + gy * scale + sy;
          if (image.valid(x, y) && (image.pixel(x, y) >> 24) != 0) image.set(x, y, palette_colour(halo));
        }
    }
  for (int gy = 0; gy < static_cast<int>(Rows); ++gy)
    for (int gx = 0; gx < width; ++gx)
      if (at(gx, gy))
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) image.set(left + gx * scale + sx, top + gy * scale + sy, palette_colour(ink));
}

}  // namespace

Image program_image(int size) {
  Image image(size, size);
  const double centre = size / 2.0;
  const double outer = size / 2.0;
  // The radii grow with the size: at 32 pixels the hole ends at 2.88, the hub at 5.12 and the disc
  // at 16.
  const double hole = size * 0.09;
  const double hub = size * 0.16;
  constexpr double pi = 3.14159265358979323846;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are taken from the middle of the pixel, which keeps the disc symmetrical: at
      // size 32 the first and last columns lie at -15.5 and 15.5.
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r > outer || r < hole) continue;
      char c = 's';
      if (r > outer - 1.0 || r < hole + 1.0) {
        c = 'd';
      } else if (r < hub) {
        c = r < hub - 1.0 ? 'w' : 'd';
      } else {
        // The rainbow a disc throws back, in two opposite fans.
        double angle = std::atan2(-dy, dx) * 180.0 / pi;
        // atan2 gives -180 to 180, and fmod would keep a minus sign. With the shift, -150 becomes
        // 210 and folds to 30, the same fan as its opposite at 30.
        if (angle < 0) angle += 360.0;
        const double fan = std::fmod(angle, 180.0);
        if (fan >= 25 && fan < 37) c = 'c';
        else if (fan >= 37 && fan < 49) c = 'w';
        else if (fan >= 49 && fan < 61) c = 'M';
        else if (fan >= 61 && fan < 70) c = 'Y';
      }
      image.set(x, y, palette_colour(c));
    }
  // Below 32 pixels the small letters are used. At 16 they start at column 3 and row 9 and end at
  // row 13, leaving room for the halo below. At 48 the large ones are doubled and start at column
  // 9 and row 30.
  if (size < 32) {
    const int scale = std::max(1, size / 16);
    const int left = (size - 9 * scale) / 2;
    stamp(image, small_letters, left, size - 7 * scale, scale, 'R', 'w');
  } else {
    const int scale = std::max(1, size / 24);
    const int left = (size - 15 * scale) / 2;
    stamp(image, large_letters, left, size * 20 / 32, scale, 'b', 'w');
  }
  return image;
}

Image floppy_picture() { return from_rows(floppy_rows); }
Image folder_picture() { return from_rows(folder_rows); }
Image help_picture() { return from_rows(help_rows); }

Image scaled(const Image& image, int width, int height) {
  Image out(width, height);
  const auto source = [](int at, int to, int from) {
    // This is (at + 0.5) * from / to in whole numbers, rounded down. Going from 17 to 34 pixels, 0
    // maps to 0 and 33 to 67 * 17 / 68 = 16, so the result stays below from.
    return static_cast<int>((2 * static_cast<long long>(at) + 1) * from / (2 * static_cast<long long>(to)));
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.set(x, y, image.pixel(source(x, width, image.width), source(y, height, image.height)));
  return out;
}

}  // namespace pictures
