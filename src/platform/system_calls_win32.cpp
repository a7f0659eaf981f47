/*
 * Fills the call table with the Windows calls; the caller reads GetLastError after a failure.
 */
#include "platform/system_calls.h"

namespace platform {

SystemCalls real_system_calls() {
  SystemCalls calls;
  calls.read_file = [](HANDLE file, void* data, DWORD size, DWORD* got, OVERLAPPED* at) {
    return ReadFile(file, data, size, got, at);
  };
  calls.move_file = [](const wchar_t* from, const wchar_t* to, DWORD flags) { return MoveFileExW(from, to, flags); };
  calls.replace_file = [](const wchar_t* replaced, const wchar_t* replacement) {
    // No backup of the replaced file is kept, and a failure to merge its attributes or access list
    // does not stop the replacement.
    return ReplaceFileW(replaced, replacement, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  };
  calls.flush_file = [](HANDLE file) { return FlushFileBuffers(file); };
  calls.before_replace = [] {};
  return calls;
}

}  // namespace platform
