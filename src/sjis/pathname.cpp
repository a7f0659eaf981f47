#include "sjis/pathname.h"

#include "sjis/lead_byte.h"

namespace sjis {
namespace {

// The second byte of the full-width look-alike in row 0x81, or 0 for a byte that may stand.
// Each is the character that to_hankaku turns into that very byte, so a name gets back
// the full-width form its text had (a reverse solidus becomes ￥, not ＼).
constexpr char replacement(char c) {
  switch (c) {
    case '"': return '\x68';
    case '*': return '\x96';
    case '/': return '\x5E';
    case ':': return '\x46';
    case '<': return '\x83';
    case '>': return '\x84';
    case '?': return '\x48';
    case '\\': return '\x8F';
    case '|': return '\x62';
    default: return 0;
  }
}

}  // namespace

std::string to_pathname(std::string_view source) {
  std::string result;
  result.reserve(source.size() * 2);
  for_each_char(source, [&](std::size_t pos, std::size_t len) {
    const char c = source[pos];
    // A two-byte character is copied whole: its second byte may be 0x5C or 0x7C (ソ, 表, ポ).
    if (len == 1) {
      if (const char second = replacement(c)) {
        result += '\x81';
        result += second;
        return;
      }
      // A control character in a name is run by a terminal that lists it (ESC, BEL) and
      // refused by Windows: it becomes a low line.
      if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
        result += '_';
        return;
      }
    }
    result.append(source, pos, len);
  });
  return result;
}

}  // namespace sjis
