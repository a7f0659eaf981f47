// sep_param over any bytes, against a reference built from the positions of all double quotes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "tuneinfo/sep_param.h"

namespace {

struct Split {
  std::string_view name, value;
};

// Name between the first two quotes; value from after the third quote to the last one, which
// must leave it at least one byte. Fewer than four quotes can never give that.
std::optional<Split> reference(std::string_view text) {
  std::vector<std::size_t> quotes;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '"') quotes.push_back(i);
  if (quotes.size() < 4 || quotes.back() - quotes[2] < 2) return std::nullopt;
  return Split{text.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1),
               text.substr(quotes[2] + 1, quotes.back() - quotes[2] - 1)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto param = tuneinfo::sep_param(text);
  const auto expected = reference(text);

  FUZZ_CHECK(param.has_value() == expected.has_value());
  if (!param) return 0;
  FUZZ_CHECK(param->name == expected->name);
  FUZZ_CHECK(param->value == expected->value);

  // The rule's promises, stated on the result alone.
  FUZZ_CHECK(param->name.find('"') == std::string_view::npos);
  FUZZ_CHECK(!param->value.empty());
  const std::size_t last_quote = text.rfind('"');
  FUZZ_CHECK(param->value.size() < last_quote);
  FUZZ_CHECK(text.substr(last_quote - param->value.size(), param->value.size()) == param->value);
  FUZZ_CHECK(text[last_quote - param->value.size() - 1] == '"');
  return 0;
}
