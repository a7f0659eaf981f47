#pragma once
// The program's own pictures, drawn in the 16 colours of the classic VGA palette: the one
// source of the Qt view's pictures and of the Windows build's icon and bitmap resources.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

// Pixels as 0xAARRGGBB, row by row from the top; alpha is 0 (transparent) or 0xFF.
struct Image {
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u) {}
  bool valid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t pixel(int x, int y) const { return pixels[index(x, y)]; }
  void set(int x, int y, std::uint32_t argb) { pixels[index(x, y)] = argb; }

  int width, height;
  std::vector<std::uint32_t> pixels;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

// The program's icon: a compact disc with the letters ID3, size × size pixels.
Image program_image(int size);

// The 17 × 16 pictures of the picture buttons.
Image floppy_picture();  // sbtnExec
Image folder_picture();  // sbtnASX, sbtnMP3
Image help_picture();    // sbtnHelp

// The picture at another size, for another dpi: each pixel takes the source pixel under its
// centre, so the picture stays in its own colours and a one-pixel line is never lost when it
// grows.
Image scaled(const Image& image, int width, int height);

}  // namespace pictures
