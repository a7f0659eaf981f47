// to_hankaku over any bytes. The input with a terminator after it is the caller's buffer;
// the text is what stands before its first NUL.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "sjis/hankaku.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original = std::string(reinterpret_cast<const char*>(data), size) + '\0';
  const std::size_t length = original.find('\0');

  const std::unique_ptr<char[]> buffer(new char[original.size()]);
  std::memcpy(buffer.get(), original.data(), original.size());
  char* const after = buffer.get() + length + 1;
  const std::size_t after_size = original.size() - length - 1;
  // Nothing after the terminator may be read or written.
  fuzz::forbid(after, after_size);
  sjis::to_hankaku(buffer.get());
  fuzz::allow(after, after_size);

  const std::string_view result(buffer.get(), ::strnlen(buffer.get(), length + 1));
  FUZZ_CHECK(result.size() <= length);
  // The bytes after the new terminator keep what they held, up to the old one and past it.
  FUZZ_CHECK(std::string_view(buffer.get(), original.size()).substr(result.size() + 1) ==
             std::string_view(original).substr(result.size() + 1));

  std::string text(reinterpret_cast<const char*>(data), size);
  sjis::to_hankaku(text);
  FUZZ_CHECK(text == result);

  // No byte that a conversion writes is a lead byte, so every character left unconverted
  // keeps its boundaries and a second pass finds nothing more to do.
  std::string again = text;
  sjis::to_hankaku(again);
  FUZZ_CHECK(again == text);
  return 0;
}
