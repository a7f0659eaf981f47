#include "platform/user_language.h"

#include <string_view>

namespace platform {

Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* locale : {lc_all, lc_messages, lang}) {
    if (!locale || !*locale) continue;
    return std::string_view(locale).starts_with("ja") ? Language::japanese : Language::english;
  }
  return Language::english;
}

Language language_of_ui_language(std::uint16_t langid) {
  // PRIMARYLANGID and LANG_JAPANESE of <winnt.h>, spelled out so that Linux builds this too.
  constexpr std::uint16_t primary_mask = 0x3ff, japanese = 0x11;
  return (langid & primary_mask) == japanese ? Language::japanese : Language::english;
}

}  // namespace platform
