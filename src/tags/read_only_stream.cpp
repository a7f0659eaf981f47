#include "tags/read_only_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/file_io.h"

namespace tags {

ReadOnlyStream::ReadOnlyStream(platform::NativeFile file, std::int64_t size) : file_(file), size_(size) {}

const ReadOnlyStream::Block& ReadOnlyStream::block(std::int64_t index) {
  for (const Block& cached : cache_)
    if (cached.index == index) return cached;
  Block& victim = cache_[next_victim_];
  next_victim_ = (next_victim_ + 1) % cache_.size();
  victim.index = index;
  if (!victim.data) victim.data.reset(new char[block_size]);
  const std::int64_t want = std::max<std::int64_t>(std::min(block_size, size_ - index * block_size), 0);
  const platform::ReadResult got =
      platform::read_some(file_, victim.data.get(), static_cast<std::size_t>(want), index * block_size);
  victim.size = static_cast<std::int64_t>(got.size);
  read_failed_ = read_failed_ || got.error;
  return victim;
}

TagLib::ByteVector ReadOnlyStream::readBlock(StreamLength length) {
  const std::int64_t want = std::min(static_cast<std::int64_t>(length), std::max<std::int64_t>(size_ - pos_, 0));
  if (want <= 0) return TagLib::ByteVector();
  TagLib::ByteVector out;
  if (want > block_size) {
    // A whole tag of pictures and the like: read at once, past the cache.
    out.resize(static_cast<unsigned int>(want));
    const platform::ReadResult got = platform::read_some(file_, out.data(), static_cast<std::size_t>(want), pos_);
    read_failed_ = read_failed_ || got.error;
    out.resize(static_cast<unsigned int>(got.size));
  } else {
    // One piece rarely spans two blocks: the result is sized once and filled in place.
    out.resize(static_cast<unsigned int>(want));
    std::int64_t at = pos_;
    while (at < pos_ + want) {
      const Block& b = block(at / block_size);
      const std::int64_t offset = at - b.index * block_size;
      if (offset >= b.size) break;  // the file was shorter than it said
      const std::int64_t take = std::min(pos_ + want - at, b.size - offset);
      std::memcpy(out.data() + (at - pos_), b.data.get() + offset, static_cast<std::size_t>(take));
      at += take;
    }
    out.resize(static_cast<unsigned int>(at - pos_));
  }
  pos_ += out.size();
  return out;
}

void ReadOnlyStream::seek(StreamOffset offset, Position p) {
  const std::int64_t base = p == Beginning ? 0 : p == Current ? pos_ : size_;
  // As fseek would, a position before the start leaves the position where it was.
  if (base + offset >= 0) pos_ = base + offset;
}

}  // namespace tags
