#pragma once
// The one rule for which files the program may write, shared by the access test and the
// opening of a file for tag writing.

#include <sys/stat.h>

namespace platform {

// A regular file with a write permission bit: none counts as read-only even for root, as the
// read-only attribute would on Windows.
inline bool writable_regular(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace platform
