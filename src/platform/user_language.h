#pragma once
// Which language the user reads: the command's help and usage errors come in Japanese or English.
// Both rules are built everywhere so that both can be tested; user_language() applies this
// system's.

#include <cstdint>

namespace platform {

enum class Language { english, japanese };

// Linux: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale,
// as for any program's messages; a locale beginning with "ja" is Japanese. Null: not set.
Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang);

// Windows: the user's interface language (a LANGID) is Japanese by its primary language.
Language language_of_ui_language(std::uint16_t langid);

// The user's language here: the locale's on Linux, the interface language's on Windows.
Language user_language();

}  // namespace platform
