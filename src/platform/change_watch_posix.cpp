/*
 * Sorts what one non-blocking inotify instance reports by watch number: drain() empties the
 * kernel's queue into heard_, and heard() drains, then reports and clears what concerns one file.
 * Once events may be lost, lost_ stays set and every later question about a watched file is
 * answered true.
 */
#include "platform/change_watch_posix.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "platform/path_rules.h"
#include "platform/replacement_writer.h"

namespace platform {
namespace {

std::string_view name_of(const std::string& path) { return std::string_view(path).substr(path.rfind('/') + 1); }

}  // namespace

ChangeWatch::ChangeWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

const FileSystemTraits& ChangeWatch::traits(const TargetFile& target) {
  const auto [at, first] = traits_.try_emplace(target.stamp.device);
  if (first) at->second = traits_of(target.file.get());
  return at->second;
}

int ChangeWatch::add_file(const TargetFile& target) {
  if (!fd_) return -1;
  // Through the descriptor's /proc link the watch lands on the very file opened, even if another
  // has taken its name since.
  const std::string opened = "/proc/self/fd/" + std::to_string(target.file.get());
  const int wd = inotify_add_watch(fd_.get(), opened.c_str(), IN_MODIFY | IN_ATTRIB);
  if (wd >= 0) heard_[wd] = {};
  return wd;
}

int ChangeWatch::add_folder(const std::string& path) {
  if (!fd_) return -1;
  const int wd = inotify_add_watch(fd_.get(), folder_of(path).c_str(),
                                   IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
  if (wd >= 0) {
    // The folder may already be watched: events queued for this name are read in first, or they
    // would arrive after the erase and count as a change.
    drain();
    heard_[wd].names.erase(std::string(name_of(path)));
  }
  return wd;
}

void ChangeWatch::remove_file(int wd) {
  if (wd < 0 || !fd_) return;
  inotify_rm_watch(fd_.get(), wd);
  heard_.erase(wd);
}

bool ChangeWatch::heard(int file_wd, int folder_wd, const std::string& path) {
  if (file_wd < 0 && folder_wd < 0) return false;
  drain();
  bool heard = lost_;
  // The exchange stands left of the || so that the flag is cleared even when lost_ already decides
  // the answer.
  if (file_wd >= 0) heard = std::exchange(heard_[file_wd].file, false) || heard;
  if (folder_wd >= 0) heard = heard_[folder_wd].names.erase(std::string(name_of(path))) > 0 || heard;
  return heard;
}

void ChangeWatch::drain() {
  alignas(inotify_event) char events[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    const ssize_t got = read(fd_.get(), events, sizeof events);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Anything but "nothing more" means events may be lost: every file counts as changed.
      if (errno != EAGAIN) lost_ = true;
      return;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // The overflow event carries watch number -1, which has no entry in heard_, so it must be
      // noticed before the lookup drops it.
      if (event->mask & IN_Q_OVERFLOW) lost_ = true;
      // Removing a file's watch ourselves is no change of it.
      if (event->mask & IN_IGNORED) continue;
      const auto watched = heard_.find(event->wd);
      if (watched == heard_.end()) continue;
      if (event->len == 0) {
        watched->second.file = true;
      } else {
        watched->second.names.emplace(event->name);
      }
    }
  }
}

std::shared_ptr<ChangeWatch> make_change_watch() { return std::make_shared<ChangeWatch>(); }

}  // namespace platform
