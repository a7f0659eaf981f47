#pragma once
// Temporary folders, whole-file reads and writes, and small real MP3 streams for tests.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/path_rules.h"

namespace testing_support {

// A UTF-8 path for the standard library: a plain std::string would be read in the system
// code page on Windows.
inline std::filesystem::path fs_path(const std::string& utf8_path) {
  return std::filesystem::path(std::u8string(utf8_path.begin(), utf8_path.end()));
}

inline std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A fresh folder that is removed with everything in it when the object goes: under TMPDIR
// on Linux, the user's temporary folder (GetTempPathW) on Windows.
class TempDir {
 public:
  TempDir() {
    std::error_code ec;
    const char* tmpdir = std::getenv("TMPDIR");
    std::filesystem::path base = tmpdir && *tmpdir ? fs_path(tmpdir) : std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate = base / ("tunaro-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate, ec)) path_ = utf8_of(candidate);
    }
    if (path_.empty()) throw std::runtime_error("no temporary folder");
  }
  ~TempDir() {
    // Windows removes no read-only file; and a folder without write permission keeps its files.
    std::error_code ec;
    const auto writable = [&](const std::filesystem::path& path, std::filesystem::perms perms) {
      std::filesystem::permissions(path, perms, std::filesystem::perm_options::add, ec);
    };
    writable(fs_path(path_), std::filesystem::perms::owner_all);
    for (auto it = std::filesystem::recursive_directory_iterator(fs_path(path_), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_symlink(ec)) writable(it->path(), std::filesystem::perms::owner_write);
    }
    std::filesystem::remove_all(fs_path(path_), ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Joined with the system's own separator, as the program joins a folder and a new name.
  std::string operator/(const std::string& name) const {
    return path_ + platform::separator(platform::native_rule) + name;
  }

 private:
  std::string path_;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(fs_path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs_path(path), std::ios::binary | std::ios::trunc);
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
