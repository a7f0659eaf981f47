#pragma once
// Closes files on a thread of its own. Closing the last descriptor of a file that was replaced
// and removed frees the file's blocks there and then (on btrfs longer than the rest of its
// rename: docs/durability.md). Handed here, that work runs beside the next renames instead of
// between them. The files are no longer named, so no one can reach them, and
// their locks protect nothing any more; what waits for them is only the room they free.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/owned_file.h"

namespace platform {

class FileCloser {
 public:
  // Until one close takes longer than slow_close, files are closed at once, on the caller's
  // thread: where closing is quick (XFS frees a removed file's blocks later, on its own),
  // handing each over costs more than it saves.
  explicit FileCloser(std::chrono::microseconds slow_close = std::chrono::microseconds(100)) : slow_close_(slow_close) {}
  ~FileCloser();
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

  // Closes file soon: at once, here, while closes are quick or where no thread can be started.
  void close_later(OwnedFile file);
  // Returns once every file handed over so far is closed (and its room is free), closing what
  // is left on this thread too.
  void wait();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<OwnedFile> queue_;
  int closing_ = 0;  // files the thread has taken and not yet closed
  bool done_ = false;
  const std::chrono::microseconds slow_close_;
  bool slow_ = false;  // a close took long: later ones go to the thread
  std::thread thread_;
};

}  // namespace platform
