#include "app/qt/pictures.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace tunaro_qt {
namespace {

// One letter a pixel; '.' is transparent.
QRgb palette_colour(char c) {
  switch (c) {
    case 'k': return qRgb(0x00, 0x00, 0x00);
    case 'r': return qRgb(0x80, 0x00, 0x00);
    case 'g': return qRgb(0x00, 0x80, 0x00);
    case 'y': return qRgb(0x80, 0x80, 0x00);
    case 'b': return qRgb(0x00, 0x00, 0x80);
    case 'm': return qRgb(0x80, 0x00, 0x80);
    case 't': return qRgb(0x00, 0x80, 0x80);
    case 's': return qRgb(0xC0, 0xC0, 0xC0);
    case 'd': return qRgb(0x80, 0x80, 0x80);
    case 'R': return qRgb(0xFF, 0x00, 0x00);
    case 'G': return qRgb(0x00, 0xFF, 0x00);
    case 'Y': return qRgb(0xFF, 0xFF, 0x00);
    case 'B': return qRgb(0x00, 0x00, 0xFF);
    case 'M': return qRgb(0xFF, 0x00, 0xFF);
    case 'c': return qRgb(0x00, 0xFF, 0xFF);
    case 'w': return qRgb(0xFF, 0xFF, 0xFF);
    default: return qRgba(0, 0, 0, 0);
  }
}

template <std::size_t Rows>
QImage from_rows(const std::array<std::string_view, Rows>& rows) {
  const int width = static_cast<int>(rows[0].size());
  QImage image(width, static_cast<int>(Rows), QImage::Format_ARGB32);
  for (int y = 0; y < static_cast<int>(Rows); ++y)
    for (int x = 0; x < width; ++x) {
      const auto& row = rows[static_cast<std::size_t>(y)];
      image.setPixel(x, y, palette_colour(static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)] : '.'));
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
constexpr std::array<std::string_view, 7> large_letters{
    "### ####  #### "
    , " #  #   #     #"
    , " #  #   #     #"
    , " #  #   #  ### "
    , " #  #   #     #"
    , " #  #   #     #"
    , "### ####  #### "};

template <std::size_t Rows>
void stamp(QImage& image, const std::array<std::string_view, Rows>& glyphs, int left, int top, int scale, char ink,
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
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = at(gx + dx, gy + dy);
      if (!near || at(gx, gy)) continue;
      for (int sy = 0; sy < scale; ++sy)
        for (int sx = 0; sx < scale; ++sx) {
          const int x = left + gx * scale + sx, y = top + gy * scale + sy;
          if (image.valid(x, y) && qAlpha(image.pixel(x, y)) != 0) image.setPixel(x, y, palette_colour(halo));
        }
    }
  for (int gy = 0; gy < static_cast<int>(Rows); ++gy)
    for (int gx = 0; gx < width; ++gx)
      if (at(gx, gy))
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) image.setPixel(left + gx * scale + sx, top + gy * scale + sy, palette_colour(ink));
}

}  // namespace

QImage program_image(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const double centre = size / 2.0;
  const double outer = size / 2.0;
  const double hole = size * 0.09;
  const double hub = size * 0.16;
  constexpr double pi = 3.14159265358979323846;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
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
        if (angle < 0) angle += 360.0;
        const double fan = std::fmod(angle, 180.0);
        if (fan >= 25 && fan < 37) c = 'c';
        else if (fan >= 37 && fan < 49) c = 'w';
        else if (fan >= 49 && fan < 61) c = 'M';
        else if (fan >= 61 && fan < 70) c = 'Y';
      }
      image.setPixel(x, y, palette_colour(c));
    }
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

QIcon program_icon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(program_image(size)));
  return icon;
}

QPixmap floppy_picture() { return QPixmap::fromImage(from_rows(floppy_rows)); }
QPixmap folder_picture() { return QPixmap::fromImage(from_rows(folder_rows)); }
QPixmap help_picture() { return QPixmap::fromImage(from_rows(help_rows)); }

}  // namespace tunaro_qt
