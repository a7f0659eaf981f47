#pragma once
// Putting written files and renamed names on the disk, as few flushes as the system allows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_fault.h"
#include "platform/owned_file.h"

namespace platform {

// Puts on disk what was written into each of files: where the system can, with one flush of
// each file system they are on, however many files; where that flush fails, each file on its
// own, so that every file that failed has its own reason (and a fault of another program's
// file fails none of ours). One result per file, in order: none once it is on disk. devices,
// when given, holds the file system of each file (FileStamp::device), which is then not asked.
std::vector<FileFault> flush_together(const std::vector<NativeFile>& files, const std::vector<std::uint64_t>& devices = {});

// Makes the names just renamed in each folder of paths durable (one flush a folder). A
// fault, for each path, where its folder could not be flushed.
std::vector<FileFault> flush_folders(const std::vector<std::string>& paths);

// Bytes a new file may take on the file system of file, for a batch of new files that are all
// on the disk before any replaces its old one: at most half the free space and at most a fixed
// amount, so that a nearly full disk still takes one file at a time.
std::int64_t room_for_new_files(NativeFile file);

}  // namespace platform
