#pragma once
// Replaces the nine characters a file name may not hold by full-width look-alikes.

#include <string>
#include <string_view>

namespace sjis {

// " * / : < > ? \ | become ” ＊ ／ ： ＜ ＞ ？ ￥ ｜; second bytes of two-byte characters
// are never compared. The result is at most twice as long as the source.
std::string to_pathname(std::string_view source);

}  // namespace sjis
