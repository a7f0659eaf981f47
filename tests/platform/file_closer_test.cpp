#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/file_closer.h"

namespace {

std::vector<int> open_files(int count) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) fds.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  return fds;
}

bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

// Handed to the thread (every close counts as slow here): each file is closed by the time
// wait() returns, and those handed over after it by the time the closer is gone.
TEST(FileCloser, EveryFileHandedOverIsClosedByWaitAndByTheEnd) {
  const std::vector<int> first = open_files(64), second = open_files(64);
  {
    platform::FileCloser closer(std::chrono::microseconds(0));
    for (const int fd : first) closer.close_later(platform::OwnedFile(fd));
    closer.wait();
    for (const int fd : first) EXPECT_FALSE(is_open(fd)) << fd;
    for (const int fd : second) closer.close_later(platform::OwnedFile(fd));
  }
  for (const int fd : second) EXPECT_FALSE(is_open(fd)) << fd;
}

// Where closing is quick, the file is closed at once, before close_later() returns.
TEST(FileCloser, QuickClosesHappenAtOnce) {
  platform::FileCloser closer(std::chrono::hours(1));
  for (const int fd : open_files(8)) {
    closer.close_later(platform::OwnedFile(fd));
    EXPECT_FALSE(is_open(fd)) << fd;
  }
}

}  // namespace
#endif
