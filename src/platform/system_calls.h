#pragma once
// The system calls of the file services through which a write can fail or another program can
// step in, called through one table. The program's table holds the calls themselves; a test
// puts its own in their place (and restores them) to make a rare failure happen or to act at a
// given moment (tests/support/injected_faults.h). The logic only ever calls through the table.

#include <cstddef>
#include <cstdint>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#endif

namespace platform {

struct SystemCalls {
#ifdef _WIN32
  std::function<BOOL(HANDLE file, void* data, DWORD size, DWORD* got, OVERLAPPED* at)> read_file;
  std::function<BOOL(const wchar_t* from, const wchar_t* to, DWORD flags)> move_file;  // MoveFileExW
  std::function<BOOL(const wchar_t* replaced, const wchar_t* replacement)> replace_file;  // ReplaceFileW
  std::function<BOOL(HANDLE file)> flush_file;  // FlushFileBuffers
#else
  std::function<ssize_t(int fd, void* data, std::size_t size, off_t offset)> pread;
  std::function<ssize_t(int in, loff_t* in_offset, int out, loff_t* out_offset, std::size_t size)> copy_file_range;
  // FICLONERANGE: size bytes of in at in_offset shared as out's bytes at out_offset.
  std::function<int(int in, std::int64_t in_offset, std::int64_t size, int out, std::int64_t out_offset)> clone_range;
  std::function<int(const char* from, const char* to, unsigned flags)> renameat2;  // both relative to the cwd
  std::function<int(const char* from, const char* to)> link;
  std::function<int(int fd, mode_t mode)> fchmod;
  std::function<int(int fd)> fdatasync;
  std::function<int(int fd)> syncfs;
  std::function<int(int fd)> fsync;
#endif
  // Not a call: the moment a new file, on the disk, is about to be checked against the file it
  // replaces and put in its place, where another program's change is most likely to meet ours.
  // Does nothing in the program.
  std::function<void()> before_replace;
};

// The table every file service calls through: real_system_calls() until a test changes it.
SystemCalls& system_calls();
// The system's own calls.
SystemCalls real_system_calls();

}  // namespace platform
