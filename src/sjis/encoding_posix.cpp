#include "sjis/encoding.h"

#include <iconv.h>

#include <cerrno>

#include "sjis/lead_byte.h"

namespace sjis {
namespace {

// One conversion through iconv. Stops at the first sequence it cannot convert and
// reports how far it got through consumed.
bool convert(const char* to, const char* from, std::string_view in, std::string& out, std::size_t& consumed) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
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
  iconv_close(cd);
  return ok;
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view sjis_text) {
  std::string out;
  std::size_t consumed = 0;
  if (!convert("UTF-8", "CP932", sjis_text, out, consumed)) return std::nullopt;
  return out;
}

std::optional<std::string> from_utf8(std::string_view utf8_text) {
  std::string out;
  std::size_t consumed = 0;
  if (!convert("CP932", "UTF-8", utf8_text, out, consumed)) return std::nullopt;
  return out;
}

std::string to_utf8_lossy(std::string_view sjis_text) {
  std::string result;
  while (!sjis_text.empty()) {
    std::string part;
    std::size_t consumed = 0;
    if (convert("UTF-8", "CP932", sjis_text, part, consumed)) {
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
