#include <gtest/gtest.h>

#include "tuneinfo/sep_param.h"

namespace {

struct Case {
  const char* text;  // what follows "<Param Name"
  bool ok;
  const char* name;
  const char* value;
};

TEST(SepParam, SplitsByTheFourQuotes) {
  const Case cases[] = {
      {"=\"Artist\" Value=\"Someone\"/>\n", true, "Artist", "Someone"},
      {" = \"Name\"   Value = \"x\"/>", true, "Name", "x"},                        // one-byte value
      {"=\"Name\" Value=\"Say \"Hi\" now\"/>", true, "Name", "Say \"Hi\" now"},  // inner quotes kept
      {"junk\"N\"junk\"v\"junk", true, "N", "v"},                           // text outside never looked at
      {"=\"\" Value=\"v\"", true, "", "v"},                                 // empty name
      {"=\"N\" Value=\"  a&amp;b \"", true, "N", "  a&amp;b "},             // nothing trimmed or decoded
      {"=\"N\" Value=\"\"/>", false, "", ""},                               // empty value
      {"=\"N\" Value=\"\" more=\"x\"/>", true, "N", "\" more=\"x"},         // a later quote rescues it
      {"=\"N\" Value=\"v", false, "", ""},                                  // no closing quote
      {"=\"N\" Value=v", false, "", ""},                                    // no third quote
      {"=\"N", false, "", ""},                                              // no second quote
      {"=N Value=v", false, "", ""},                                        // no quote at all
      {"", false, "", ""},
      {"\"\"\"\"", false, "", ""},                                          // q4 is q3 + 1
      {"\"\"\"x\"", true, "", "x"},
      {"=\"N\" Value=\"\x83\x5c\x95\x5c\"\r\n", true, "N", "\x83\x5c\x95\x5c"},  // 0x5C inside characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto param = tuneinfo::sep_param(c.text);
    ASSERT_EQ(param.has_value(), c.ok);
    if (!param) continue;
    EXPECT_EQ(param->name, c.name);
    EXPECT_EQ(param->value, c.value);
  }
}

}  // namespace
