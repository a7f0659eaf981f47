// to_pathname over any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "sjis/hankaku.h"
#include "sjis/lead_byte.h"
#include "sjis/pathname.h"

namespace {

std::size_t count_chars(std::string_view text) {
  std::size_t count = 0;
  sjis::for_each_char(text, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const std::string result = sjis::to_pathname(source);

  FUZZ_CHECK(result.size() <= 2 * source.size());
  constexpr std::string_view forbidden = "\"*/:<>?\\|";
  const auto is_control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; };
  sjis::for_each_char(result, [&](std::size_t pos, std::size_t len) {
    FUZZ_CHECK(len == 2 || forbidden.find(result[pos]) == std::string_view::npos);
    FUZZ_CHECK(len == 2 || !is_control(result[pos]));
  });
  // One character for one: the walk over the result keeps the source's boundaries.
  FUZZ_CHECK(count_chars(result) == count_chars(source));

  // Each replacement is what to_hankaku turns back into the character it replaced; a control
  // character is a low line.
  std::string direct(source);
  sjis::for_each_char(direct, [&](std::size_t pos, std::size_t len) {
    if (len == 1 && is_control(direct[pos])) direct[pos] = '_';
  });
  sjis::to_hankaku(direct);
  std::string round_trip = result;
  sjis::to_hankaku(round_trip);
  FUZZ_CHECK(round_trip == direct);
  return 0;
}
