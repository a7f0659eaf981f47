#pragma once
// Replaces the nine characters a file name may not hold by full-width look-alikes, and control
// characters by a low line.

#include <string>
#include <string_view>

namespace sjis {

// " * / : < > ? \ | become ” ＊ ／ ： ＜ ＞ ？ ￥ ｜, the bytes 0x00-0x1F and 0x7F become _;
// second bytes of two-byte characters are never compared. The result is at most twice as long
// as the source.
std::string to_pathname(std::string_view source);

}  // namespace sjis
