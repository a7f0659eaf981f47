#pragma once
// How long a write waits for another write of the same file to let go of it, and who is told
// that it waits: a wait without a word looks like a hang.

#include <chrono>
#include <functional>
#include <string_view>

namespace platform {

struct LockWait {
  std::chrono::milliseconds limit{30000};
  // Called once, on the waiting thread, when a write starts to wait; path in the file system's encoding.
  std::function<void(std::string_view path)> on_wait;
};

// Sets the wait for the writes of this thread while the object lives; the one before comes back after.
class ScopedLockWait {
 public:
  explicit ScopedLockWait(LockWait wait);
  ~ScopedLockWait();
  ScopedLockWait(const ScopedLockWait&) = delete;
  ScopedLockWait& operator=(const ScopedLockWait&) = delete;

 private:
  LockWait before_;
};

// The wait in force for this thread.
LockWait current_lock_wait();

// Tries take() until it succeeds or the limit has passed, telling on_wait once if the first try
// fails. true when take() succeeded.
bool wait_for_lock(std::string_view path, const std::function<bool()>& take);

}  // namespace platform
