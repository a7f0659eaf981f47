#include "tuneinfo/sep_param.h"

namespace tuneinfo {

// A double quote is never the second byte of a Shift-JIS character, so searching bytes is safe.
std::optional<Param> sep_param(std::string_view text) {
  constexpr auto npos = std::string_view::npos;
  const std::size_t q1 = text.find('"');
  if (q1 == npos) return std::nullopt;
  const std::size_t q2 = text.find('"', q1 + 1);
  if (q2 == npos) return std::nullopt;
  const std::size_t q3 = text.find('"', q2 + 1);
  if (q3 == npos) return std::nullopt;
  // The byte right after q3 is never taken as q4: a value is never empty.
  const std::size_t q4 = text.rfind('"');
  if (q4 < q3 + 2) return std::nullopt;
  return Param{std::string(text.substr(q1 + 1, q2 - q1 - 1)), std::string(text.substr(q3 + 1, q4 - q3 - 1))};
}

}  // namespace tuneinfo
