#include "taglib/read_only_stream.h"

#include <algorithm>

#include "taglib/file_io.h"

namespace taglib {

ReadOnlyStream::ReadOnlyStream(int fd, std::int64_t size) : fd_(fd), size_(size) {}

const ReadOnlyStream::Block& ReadOnlyStream::block(std::int64_t index) {
  for (const Block& cached : cache_)
    if (cached.index == index) return cached;
  Block& victim = cache_[next_victim_];
  next_victim_ = (next_victim_ + 1) % cache_.size();
  victim.index = index;
  victim.data.resize(static_cast<std::size_t>(std::min(block_size, size_ - index * block_size)));
  victim.data.resize(read_some(fd_, victim.data, index * block_size));
  return victim;
}

TagLib::ByteVector ReadOnlyStream::readBlock(unsigned long length) {
  const std::int64_t want = std::min(static_cast<std::int64_t>(length), std::max<std::int64_t>(size_ - pos_, 0));
  if (want <= 0) return TagLib::ByteVector();
  TagLib::ByteVector out;
  if (want > block_size) {
    // A whole tag of pictures and the like: read at once, past the cache.
    std::string data(static_cast<std::size_t>(want), '\0');
    data.resize(read_some(fd_, data, pos_));
    out.setData(data.data(), static_cast<unsigned int>(data.size()));
  } else {
    std::int64_t at = pos_;
    while (at < pos_ + want) {
      const Block& b = block(at / block_size);
      const std::int64_t offset = at - b.index * block_size;
      if (offset >= static_cast<std::int64_t>(b.data.size())) break;  // the file was shorter than it said
      const std::int64_t take = std::min(pos_ + want - at, static_cast<std::int64_t>(b.data.size()) - offset);
      out.append(TagLib::ByteVector(b.data.data() + offset, static_cast<unsigned int>(take)));
      at += take;
    }
  }
  pos_ += out.size();
  return out;
}

void ReadOnlyStream::seek(long offset, Position p) {
  const std::int64_t base = p == Beginning ? 0 : p == Current ? pos_ : size_;
  // As fseek would, a position before the start leaves the position where it was.
  if (base + offset >= 0) pos_ = base + offset;
}

}  // namespace taglib
