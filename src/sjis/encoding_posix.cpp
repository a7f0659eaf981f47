#include "sjis/encoding.h"

#include <iconv.h>

#include <cerrno>

#include "sjis/lead_byte.h"

namespace sjis {
namespace {

// A converter for one direction, opened once a thread: opening one looks the code page up
// each time, which cost more than converting a field. Reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

enum class Direction { to_utf8, from_utf8 };

// One conversion through iconv. Stops at the first sequence it cannot convert and
// reports how far it got through consumed.
bool convert(Direction direction, std::string_view in, std::string& out, std::size_t& consumed) {
  thread_local Converter decoder("UTF-8", "CP932"), encoder("CP932", "UTF-8");
  const Converter& converter = direction == Direction::to_utf8 ? decoder : encoder;
  if (!converter.ok()) return false;
  iconv_t cd = converter.get();
  out.clear();
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  bool ok = true;
  char chunk[256];
  while (src_left > 0) {
    char* dst = chunk;
    std::size_t dst_left = sizeof chunk;
    const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(chunk, static_cast<std::size_t>(dst - chunk));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (ok) {
    char* dst = chunk;
    std::size_t dst_left = sizeof chunk;
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    out.append(chunk, static_cast<std::size_t>(dst - chunk));
  }
  consumed = in.size() - src_left;
  return ok;
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view sjis_text) {
  std::string out;
  std::size_t consumed = 0;
  if (!convert(Direction::to_utf8, sjis_text, out, consumed)) return std::nullopt;
  return out;
}

std::optional<std::string> from_utf8(std::string_view utf8_text) {
  std::string out;
  std::size_t consumed = 0;
  if (!convert(Direction::from_utf8, utf8_text, out, consumed)) return std::nullopt;
  return out;
}

std::string to_utf8_lossy(std::string_view sjis_text) {
  std::string result;
  while (!sjis_text.empty()) {
    std::string part;
    std::size_t consumed = 0;
    if (convert(Direction::to_utf8, sjis_text, part, consumed)) {
      result += part;
      break;
    }
    result += part;
    // Skip the character that failed, by the lead-byte rule, and mark it.
    const std::size_t bad = char_length(sjis_text, consumed);
    result += "\xEF\xBF\xBD";
    sjis_text.remove_prefix(consumed + bad);
  }
  return result;
}

bool representable(std::string_view utf8_text) { return from_utf8(utf8_text).has_value(); }

}  // namespace sjis
