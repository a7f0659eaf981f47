/*
 * Closes files on the caller's thread until one close is slow, then queues them for a background
 * thread. The mutex guards the queue, closing_ and done_, and is released during each queued close
 * so that new files can be handed over meanwhile.
 */
#include "platform/file_closer.h"

#include <system_error>
#include <utility>

namespace platform {

FileCloser::~FileCloser() {
  wait();
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void FileCloser::close_later(OwnedFile file) {
  if (!slow_) {
    const auto start = std::chrono::steady_clock::now();
    file.reset();
    slow_ = std::chrono::steady_clock::now() - start >= slow_close_;
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (const std::system_error&) {
        // slow_ stays set, so the next call tries again to start the thread.
        return;  // file closes here, as it goes out of scope
      }
    }
    queue_.push_back(std::move(file));
  }
  wake_.notify_one();
}

void FileCloser::wait() {
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) {
    OwnedFile file = std::move(queue_.back());
    queue_.pop_back();
    lock.unlock();
    file.reset();
    lock.lock();
  }
  // Files the thread has already taken are no longer in the queue, so closing_ has to reach zero
  // as well.
  idle_.wait(lock, [this] { return closing_ == 0; });
}

void FileCloser::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return done_ || !queue_.empty(); });
    // Tested after waking, so the thread ends only when done_ is set and nothing is queued.
    if (queue_.empty()) return;
    OwnedFile file = std::move(queue_.front());
    queue_.pop_front();
    ++closing_;
    lock.unlock();
    file.reset();
    lock.lock();
    if (--closing_ == 0) idle_.notify_all();
  }
}

}  // namespace platform
