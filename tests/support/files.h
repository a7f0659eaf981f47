#pragma once
// Temporary folders, whole-file reads and writes, and small real MP3 streams for tests.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace testing_support {

// A fresh folder that is removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tunaro-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// frames MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, stereo): silence that every
// decoder accepts. The unused main-data bytes carry a pattern seeded by seed, so that
// any damage to the audio shows in a byte comparison.
inline std::string mpeg_audio(std::size_t frames, std::uint32_t seed = 1) {
  constexpr std::size_t frame_size = 417;  // 144 * 128000 / 44100, no padding
  std::string audio(frames * frame_size, '\0');
  std::uint32_t x = seed * 2654435761u + 1;
  for (std::size_t f = 0; f < frames; ++f) {
    char* frame = audio.data() + f * frame_size;
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x00';
    // 32 bytes of side information stay zero: no main data is used.
    for (std::size_t i = 36; i < frame_size; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      frame[i] = static_cast<char>(x & 0xFF);
    }
  }
  return audio;
}

}  // namespace testing_support
