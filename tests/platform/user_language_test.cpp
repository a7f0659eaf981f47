/*
 * Checks how the user's language, Japanese or English, is worked out from three locale variables
 * or from a numeric interface language id, with English expected for whatever is not Japanese. The
 * first two tests pass values in directly; the last, left out on Windows, changes this process's
 * own environment and puts it back.
 */
#include "platform/user_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using platform::Language;

TEST(UserLanguage, TheFirstLocaleVariableThatIsSetDecides) {
  struct Case {
    const char *lc_all, *lc_messages, *lang;
    Language language;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::english},
      {nullptr, nullptr, "ja_JP.UTF-8", Language::japanese},
      {nullptr, nullptr, "ja", Language::japanese},
      {nullptr, nullptr, "en_US.UTF-8", Language::english},
      {nullptr, nullptr, "C.UTF-8", Language::english},
      // Javanese is not Japanese.
      {nullptr, nullptr, "jv_ID.UTF-8", Language::english},
      {"C", nullptr, "ja_JP.UTF-8", Language::english},
      {"ja_JP.eucJP", nullptr, "en_US.UTF-8", Language::japanese},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::japanese},
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", Language::english},
      // A variable set to nothing counts as not set.
      {"", "", "ja_JP.UTF-8", Language::japanese},
      {"", "C", "ja_JP.UTF-8", Language::english},
  };
  for (const Case& c : cases) {
    // A null pointer can't be made into a std::string, so an unset variable is traced as "-",
    // which also keeps it apart from an empty one.
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " + (c.lc_messages ? c.lc_messages : "-") + " " +
                 (c.lang ? c.lang : "-"));
    EXPECT_EQ(platform::language_of_locale(c.lc_all, c.lc_messages, c.lang), c.language);
  }
}

// The region must not matter: 0x0411 and 0x0011 share the low byte 0x11 and are both Japanese,
// while 0x0412 is not. A failure prints the id in decimal, 0x0411 as 1041.
TEST(UserLanguage, AJapaneseInterfaceLanguageOfAnyRegion) {
  const std::pair<std::uint16_t, Language> cases[] = {
      {0x0411, Language::japanese},  // ja-JP
      {0x0011, Language::japanese},  // Japanese, no region
      {0x0409, Language::english},   // en-US
      {0x0404, Language::english},   // zh-TW
      {0x0412, Language::english},   // ko-KR
      {0x0000, Language::english},
  };
  for (const auto& [langid, language] : cases) EXPECT_EQ(platform::language_of_ui_language(langid), language) << langid;
}

#ifndef _WIN32
// What the program runs with: the variables of its own environment.
TEST(UserLanguage, ReadsThisProcesssLocaleVariables) {
  struct Saved {
    const char* name;
    // Empty optional means the variable was unset, which differs from set to "". The string is a
    // copy, since setenv may invalidate what getenv returned.
    std::optional<std::string> value;
  };
  Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
  for (Saved& s : saved)
    if (const char* value = std::getenv(s.name)) s.value = value;
  setenv("LC_ALL", "", 1);
  unsetenv("LC_MESSAGES");
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(platform::user_language(), Language::japanese);
  // LANG is still Japanese here, so English shows that LC_MESSAGES outranks it and that the
  // environment is read again on each call.
  setenv("LC_MESSAGES", "C", 1);
  EXPECT_EQ(platform::user_language(), Language::english);
  // Reached even after a failed check, because EXPECT_EQ does not leave the test.
  for (const Saved& s : saved) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}
#endif

}  // namespace
