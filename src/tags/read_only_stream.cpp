#include "tags/read_only_stream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/file_io.h"

namespace tags {

ReadOnlyStream::ReadOnlyStream(platform::NativeFile file, std::int64_t size) : file_(file), size_(size) {}

const ReadOnlyStream::Block& ReadOnlyStream::block(std::int64_t index) {
  for (const Block& cached : cache_)
    if (cached.index == index) return cached;
  while (cache_[next_victim_].index >= 0 && kept(cache_[next_victim_].index))
    next_victim_ = (next_victim_ + 1) % cache_.size();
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
    large_reads_.emplace_back(pos_, out);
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

bool ReadOnlyStream::reads_as_served(std::int64_t offset, std::int64_t size) {
  if (size <= 0) return true;
  std::string now(static_cast<std::size_t>(size), '\0');
  const platform::ReadResult got = platform::read_some(file_, now.data(), now.size(), offset);
  read_failed_ = read_failed_ || got.error;
  if (got.size != now.size()) return false;  // an error, or the file is shorter now
  // Compares what a piece served from offset at has in common with [offset, offset + size).
  const auto same = [&](std::int64_t at, const char* data, std::int64_t length) {
    const std::int64_t from = std::max(offset, at), to = std::min(offset + size, at + length);
    return from >= to || std::memcmp(now.data() + (from - offset), data + (from - at), static_cast<std::size_t>(to - from)) == 0;
  };
  for (const Block& cached : cache_)
    if (cached.index >= 0 && !same(cached.index * block_size, cached.data.get(), cached.size)) return false;
  for (const auto& [at, data] : large_reads_)
    if (!same(at, data.data(), static_cast<std::int64_t>(data.size()))) return false;
  return true;
}

void ReadOnlyStream::seek(StreamOffset offset, Position p) {
  const std::int64_t base = p == Beginning ? 0 : p == Current ? pos_ : size_;
  // As fseek would, a position before the start leaves the position where it was.
  if (base + offset >= 0) pos_ = base + offset;
}

}  // namespace tags
