/*
 * Puts a hook in front of chosen entries of the process-wide system call table and takes it out
 * again. The constructor copies the table, then replaces the entries of one step with lambdas that
 * first ask the hook. An answer of 0 passes the call on to the saved entry; another makes it fail,
 * for most steps with that error. The destructor puts the step's entries back, so the object must
 * outlive every call that can reach its lambdas.
 */
#include "support/injected_faults.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include "support/win32_errors.h"
#else
#include <sys/stat.h>

#include <cstdio>
#endif

namespace testing_support {
namespace {

// Fails the call in hand with error, as the system would.
template <typename Result>
Result failed(int error, Result result) {
#ifdef _WIN32
  // Set after the hook has returned, so that system calls made by the hook cannot overwrite the
  // error the caller reads.
  SetLastError(win32_error_of(error));
#else
  errno = error;
#endif
  // The result's type is also the return type: in a lambda without a stated one it must match what
  // the real call returns.
  return result;
}

// Every entry of the table that step replaces, from from into to.
void move_entries(Step step, platform::SystemCalls& to, const platform::SystemCalls& from) {
  // Keep in step with the constructor's switch: an entry replaced there but not restored here
  // would go on calling a lambda whose object is gone.
  switch (step) {
#ifdef _WIN32
    case Step::read: to.read_file = from.read_file; break;
    case Step::rename_no_replace: to.move_file = from.move_file; break;
    case Step::replace_file: to.replace_file = from.replace_file; break;
    case Step::flush_file: to.flush_file = from.flush_file; break;
    case Step::link:
    case Step::copy_mode:
    case Step::flush_all:
    case Step::flush_folder: break;
#else
    case Step::read:
      to.pread = from.pread;
      to.copy_file_range = from.copy_file_range;
      to.clone_range = from.clone_range;
      break;
    case Step::rename_no_replace: to.renameat2 = from.renameat2; break;
    case Step::link: to.link = from.link; break;
    case Step::copy_mode: to.fchmod = from.fchmod; break;
    case Step::flush_all: to.syncfs = from.syncfs; break;
    case Step::flush_file: to.fdatasync = from.fdatasync; break;
    case Step::flush_folder: to.fsync = from.fsync; break;
    case Step::replace_file: break;
#endif
    case Step::replace: to.before_replace = from.before_replace; break;
  }
}

}  // namespace

InjectedFault::InjectedFault(Step step, StepHook hook) : step_(step), saved_(platform::system_calls()), hook_(std::move(hook)) {
  platform::SystemCalls& calls = platform::system_calls();
  // The lambdas capture this by reference and so reach saved_ itself, not a local of the
  // constructor. That holds because the object can be neither copied nor moved.
  const platform::SystemCalls& real = saved_;
  switch (step) {
#ifdef _WIN32
    case Step::read:
      calls.read_file = [this, &real](HANDLE file, void* data, DWORD size, DWORD* got, OVERLAPPED* at) {
        // Widened before the shift, or the high half would be lost: OffsetHigh 1 and Offset 16
        // give 4294967312.
        const std::int64_t offset = (static_cast<std::int64_t>(at->OffsetHigh) << 32) | at->Offset;
        // The end of the range asked for, not of the bytes got: 128 bytes at 1000 give 1128, even
        // if the file ends sooner.
        if (const int error = ask(offset + size)) return failed(error, FALSE);
        return real.read_file(file, data, size, got, at);
      };
      break;
    case Step::rename_no_replace:
      calls.move_file = [this, &real](const wchar_t* from, const wchar_t* to, DWORD flags) {
        // A move that may replace an existing name is another step: it passes without a hit.
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
          if (const int error = ask(0)) return failed(error, FALSE);
        }
        return real.move_file(from, to, flags);
      };
      break;
    case Step::replace_file:
      calls.replace_file = [this, &real](const wchar_t* replaced, const wchar_t* replacement) {
        if (const int error = ask(0)) return failed(error, FALSE);
        return real.replace_file(replaced, replacement);
      };
      break;
    case Step::flush_file:
      calls.flush_file = [this, &real](HANDLE file) {
        // Starts at zero, which is what the hook gets if the size cannot be read.
        LARGE_INTEGER size{};
        GetFileSizeEx(file, &size);
        if (const int error = ask(size.QuadPart)) return failed(error, FALSE);
        return real.flush_file(file);
      };
      break;
    case Step::link:
    case Step::copy_mode:
    case Step::flush_all:
    case Step::flush_folder: break;  // no such call on Windows
#else
    case Step::read:
      calls.pread = [this, &real](int fd, void* data, std::size_t size, off_t offset) -> ssize_t {
        if (const int error = ask(offset + static_cast<std::int64_t>(size))) return failed(error, ssize_t{-1});
        return real.pread(fd, data, size, offset);
      };
      // A copy or a clone that would fail to read is refused as by a file system that cannot
      // copy in the kernel: the bytes are then read, and fail where the hook says.
      calls.copy_file_range = [this, &real](int in, loff_t* in_offset, int out, loff_t* out_offset,
                                            std::size_t size) -> ssize_t {
        // The hook's answer only decides whether to refuse; its error number is dropped. The
        // attempt counts as a hit, as do reads that follow it.
        if (ask(*in_offset + static_cast<std::int64_t>(size)) != 0) return failed(EXDEV, ssize_t{-1});
        return real.copy_file_range(in, in_offset, out, out_offset, size);
      };
      calls.clone_range = [this, &real](int in, std::int64_t in_offset, std::int64_t size, int out,
                                        std::int64_t out_offset) {
        if (ask(in_offset + size) != 0) return failed(EOPNOTSUPP, -1);
        return real.clone_range(in, in_offset, size, out, out_offset);
      };
      break;
    case Step::rename_no_replace:
      calls.renameat2 = [this, &real](const char* from, const char* to, unsigned flags) {
        // Other renames share this entry, such as a swap of two names, and go through unasked.
        if ((flags & RENAME_NOREPLACE) != 0) {
          if (const int error = ask(0)) return failed(error, -1);
        }
        return real.renameat2(from, to, flags);
      };
      break;
    case Step::link:
      calls.link = [this, &real](const char* from, const char* to) {
        if (const int error = ask(0)) return failed(error, -1);
        return real.link(from, to);
      };
      break;
    case Step::copy_mode:
      calls.fchmod = [this, &real](int fd, mode_t mode) {
        if (const int error = ask(0)) return failed(error, -1);
        return real.fchmod(fd, mode);
      };
      break;
    case Step::flush_all:
      calls.syncfs = [this, &real](int fd) {
        if (const int error = ask(0)) return failed(error, -1);
        return real.syncfs(fd);
      };
      break;
    case Step::flush_file:
      calls.fdatasync = [this, &real](int fd) {
        struct stat st {};
        // If fstat fails the hook still runs, with 0 as the size.
        if (const int error = ask(fstat(fd, &st) == 0 ? st.st_size : 0)) return failed(error, -1);
        return real.fdatasync(fd);
      };
      break;
    case Step::flush_folder:
      calls.fsync = [this, &real](int fd) {
        if (const int error = ask(0)) return failed(error, -1);
        return real.fsync(fd);
      };
      break;
    case Step::replace_file: break;  // the rename: rename_no_replace, or the swap of platform code
#endif
    case Step::replace:
      calls.before_replace = [this, &real] {
        // The answer is dropped, since this entry has no result to fail with.
        ask(0);
        real.before_replace();
      };
      break;
  }
}

// Only this step's entries go back, not the whole saved table, so faults for other steps stay
// installed whichever object goes first.
InjectedFault::~InjectedFault() { move_entries(step_, platform::system_calls(), saved_); }

int InjectedFault::ask(std::int64_t offset) {
  // Counted before the hook runs, so a step that is let through counts too.
  ++hits_;
  // Without a hook the object only counts, and every call goes on.
  return hook_ ? hook_(offset) : 0;
}

}  // namespace testing_support
