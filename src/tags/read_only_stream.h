#pragma once
// A TagLib stream over an open file that can only be read, with a few cached blocks, which
// can tell afterwards whether the file still holds what TagLib was given.

#include <taglib/tiostream.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/owned_file.h"
#include "tags/taglib_compat.h"

namespace tags {

// TagLib reads a file in many small pieces, seeking before each; through stdio every piece
// cost a seek and a read. Here a piece is served from one of four cached 16 KiB blocks, so
// reading the tags of a file takes a few reads. Every write does nothing: whatever TagLib
// does, it cannot change the file. TagLib cannot be told of a read error (it takes a short read
// for the end of the file), so the stream keeps it: read_failed() says whether what TagLib
// found can be trusted.
class ReadOnlyStream : public TagLib::IOStream {
 public:
  ReadOnlyStream(platform::NativeFile file, std::int64_t size);  // file stays the caller's

  bool read_failed() const { return read_failed_; }
  // Whether the bytes [offset, offset + size) read now are what TagLib was given of them, where
  // it read them at all. Kept for that: the first two blocks (an ID3v2 tag of up to 16 KiB),
  // the blocks of the last 128 bytes (an ID3v1 tag) and every larger piece read at once. false
  // also when they cannot be read in full (read_failed() tells an error from a shorter file).
  bool reads_as_served(std::int64_t offset, std::int64_t size);

  TagLib::FileName name() const override { return ""; }
  TagLib::ByteVector readBlock(StreamLength length) override;
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, StreamStart, StreamLength) override {}
  void removeBlock(StreamStart, StreamLength) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return true; }
  void seek(StreamOffset offset, Position p = Beginning) override;
  StreamOffset tell() const override { return static_cast<StreamOffset>(pos_); }
  StreamOffset length() override { return static_cast<StreamOffset>(size_); }
  void truncate(StreamOffset) override {}

 private:
  static constexpr std::int64_t block_size = 16 * 1024;
  struct Block {
    std::int64_t index = -1;
    // Allocated on first use and never cleared: only the first size bytes were read.
    std::unique_ptr<char[]> data;
    std::int64_t size = 0;  // less than block_size at the end of the file or after an error
  };
  const Block& block(std::int64_t index);
  bool kept(std::int64_t index) const { return index <= 1 || (index + 1) * block_size > size_ - 128; }

  platform::NativeFile file_;
  std::int64_t size_;
  bool read_failed_ = false;
  std::int64_t pos_ = 0;
  // At most four blocks are kept(); the other two serve everything else in turn.
  std::array<Block, 6> cache_;
  std::size_t next_victim_ = 0;
  std::vector<std::pair<std::int64_t, TagLib::ByteVector>> large_reads_;  // shared with TagLib's copies
};

}  // namespace tags
