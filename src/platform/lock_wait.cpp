#include "platform/lock_wait.h"

#include <thread>
#include <utility>

namespace platform {
namespace {

thread_local LockWait current;

}  // namespace

ScopedLockWait::ScopedLockWait(LockWait wait) : before_(std::exchange(current, std::move(wait))) {}

ScopedLockWait::~ScopedLockWait() { current = std::move(before_); }

LockWait current_lock_wait() { return current; }

bool wait_for_lock(std::string_view path, const std::function<bool()>& take) {
  if (take()) return true;
  if (current.on_wait) current.on_wait(path);
  // Another write of ours lets go when its file is done: polled, so that the wait has an end.
  const auto deadline = std::chrono::steady_clock::now() + current.limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (take()) return true;
  }
  return false;
}

}  // namespace platform
