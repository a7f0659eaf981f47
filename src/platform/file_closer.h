#pragma once
// Closes files on a thread of its own. Closing the last descriptor of a file that was replaced
// and removed frees the file's blocks there and then: on btrfs about 0.3 ms a file of a few
// megabytes, longer than the rest of its swap. Handed here, that work runs beside the next
// swaps instead of between them. Nothing waits on it but the end: the files are no longer
// named, so no one can reach them, and their locks protect nothing any more.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/owned_file.h"

namespace platform {

class FileCloser {
 public:
  FileCloser() = default;
  // Returns once every file handed over is closed.
  ~FileCloser();
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

  // Closes file soon; at once, here, where no thread can be started.
  void close_later(OwnedFile file);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<OwnedFile> queue_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace platform
