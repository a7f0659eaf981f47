#pragma once
// An open file that closes itself: a descriptor on POSIX, a HANDLE on Windows.

#include <cstdint>
#include <utility>

namespace platform {

#ifdef _WIN32
using NativeFile = void*;  // HANDLE
inline NativeFile no_file() { return reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)); }  // INVALID_HANDLE_VALUE
#else
using NativeFile = int;
constexpr NativeFile no_file() { return -1; }
#endif

// Closes a file that is open; what a close reports is not looked at (nothing written through
// an OwnedFile counts as durable before it was synced).
void close_file(NativeFile file);

class OwnedFile {
 public:
  OwnedFile() = default;
  explicit OwnedFile(NativeFile file) : file_(file) {}
  ~OwnedFile() { reset(); }
  OwnedFile(OwnedFile&& other) noexcept : file_(std::exchange(other.file_, no_file())) {}
  OwnedFile& operator=(OwnedFile&& other) noexcept {
    if (this != &other) {
      reset();
      file_ = std::exchange(other.file_, no_file());
    }
    return *this;
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;

  NativeFile get() const { return file_; }
  // Hands the file to a new owner.
  NativeFile release() { return std::exchange(file_, no_file()); }
  explicit operator bool() const { return file_ != no_file(); }
  void reset() {
    if (*this) close_file(file_);
    file_ = no_file();
  }

 private:
  NativeFile file_ = no_file();
};

}  // namespace platform
