// Built for the build machine, not for Windows: writes the program's icon as the file the
// resource compiler takes. write_pictures DIR makes DIR/tunaro.ico (16, 32 and 48 px).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, whatever the build machine's own order: 0x1234 is stored as 34 12. Bits above
// the lowest 16 are dropped.
void put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

// BITMAPINFOHEADER; an icon's image counts its mask in the height.
void info_header(Bytes& out, int width, int height, int bits, std::uint32_t image_size) {
  // The header's own size, which is the sum of the fields written here.
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, static_cast<unsigned>(bits));
  put32(out, 0);  // BI_RGB
  put32(out, image_size);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
}

// Builds one image of the icon: header, colour rows, then a mask of one bit a pixel. Both parts
// are gathered in the same pass but kept apart, because all colours come before the mask.
Bytes icon_image(const pictures::Image& image) {
  const int w = image.width, h = image.height;
  // Mask rows are padded to whole 32-bit units: widths 16 and 32 take 4 bytes, 48 takes 8.
  const int mask_row = ((w + 31) / 32) * 4;
  Bytes pixels, mask;
  // Bitmap rows are stored from the bottom up.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(mask_row), 0);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = image.pixel(x, y);
      put32(pixels, p);  // 0xAARRGGBB little-endian is B, G, R, A
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Only fully transparent
      // pixels are masked; partly transparent ones rely on their alpha.
      if ((p >> 24) == 0) bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    mask.insert(mask.end(), bits.begin(), bits.end());
  }
  Bytes out;
  // For 32 by 32 the height is given as 64, and the size is 4096 bytes of colour plus 128 of mask.
  info_header(out, w, h * 2, 32, static_cast<std::uint32_t>(pixels.size() + mask.size()));
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

Bytes icon_file(const std::vector<pictures::Image>& images) {
  std::vector<Bytes> bodies;
  // The bodies are made first because the directory in front of them needs their sizes and
  // offsets.
  for (const auto& image : images) bodies.push_back(icon_image(image));
  Bytes out;
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<unsigned>(images.size()));
  // The first body follows the 6-byte header and the 16-byte entries: with three images it starts
  // at 54, and the next at 54 plus the first one's size.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(images[i].width));
    out.push_back(static_cast<std::uint8_t>(images[i].height));
    out.push_back(0);
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(bodies[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool write(const std::string& path, const Bytes& bytes) {
  // A stream that could not be opened is already in a failed state and writes nothing, so the test
  // at the end reports that too.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const bool ok = write(dir + "/tunaro.ico", icon_file({pictures::program_image(16), pictures::program_image(32),
                                                        pictures::program_image(48)}));
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write the pictures into %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
