#include "app/pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A 17 × 16 picture whose every pixel names its own place, so that a scaled copy shows where
// each of its pixels came from.
pictures::Image numbered() {
  pictures::Image image(17, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 17; ++x) image.set(x, y, 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y));
  return image;
}

// Along one axis: the source lines in order, none lost, each repeated as evenly as the
// factor allows (a 1.5 × picture repeats every other line, never one line three times).
void expect_even_run(const std::vector<int>& from, int source_size) {
  const double factor = static_cast<double>(from.size()) / source_size;
  std::vector<int> repeats(static_cast<std::size_t>(source_size), 0);
  for (std::size_t i = 0; i < from.size(); ++i) {
    ASSERT_TRUE(from[i] >= 0 && from[i] < source_size);
    if (i > 0) {
      EXPECT_TRUE(from[i] == from[i - 1] || from[i] == from[i - 1] + 1) << "at " << i;
    }
    ++repeats[static_cast<std::size_t>(from[i])];
  }
  for (int line = 0; line < source_size; ++line) {
    const int n = repeats[static_cast<std::size_t>(line)];
    EXPECT_TRUE(n == static_cast<int>(std::floor(factor)) || n == static_cast<int>(std::ceil(factor)))
        << "line " << line << " shown " << n << " times at " << factor << " x";
  }
}

// The sizes the button pictures take from 96 to 240 dpi.
TEST(Pictures, ScaledPictureKeepsEveryLineInOrderAndItsColours) {
  const pictures::Image source = numbered();
  for (const auto& [width, height] : {std::pair{17, 16}, {21, 20}, {26, 24}, {34, 32}, {43, 40}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const pictures::Image image = pictures::scaled(source, width, height);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    std::vector<int> columns, rows;
    for (int x = 0; x < width; ++x) columns.push_back(static_cast<int>(image.pixel(x, 0) >> 8 & 0xFF));
    for (int y = 0; y < height; ++y) rows.push_back(static_cast<int>(image.pixel(0, y) & 0xFF));
    expect_even_run(columns, 17);
    expect_even_run(rows, 16);
    // Every pixel is a whole source pixel from its row and column: nothing blended.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(image.pixel(x, y), source.pixel(columns[static_cast<std::size_t>(x)], rows[static_cast<std::size_t>(y)]));
  }
  // A real picture at twice the size: 2 × 2 blocks, the clear pixels clear.
  const pictures::Image folder = pictures::folder_picture();
  const pictures::Image doubled = pictures::scaled(folder, 34, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 34; ++x) ASSERT_EQ(doubled.pixel(x, y), folder.pixel(x / 2, y / 2));
}

}  // namespace
