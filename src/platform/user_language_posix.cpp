/*
 * Picks the user's language from the locale variables of the process environment.
 */
#include <cstdlib>

#include "platform/user_language.h"

namespace platform {

Language user_language() {
  return language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace platform
