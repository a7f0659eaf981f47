#include <windows.h>

#include "platform/user_language.h"

namespace platform {

// The language Windows itself is shown in, as the installer chooses its own; the locale of
// formats and the code page say nothing about what the user reads.
Language user_language() { return language_of_ui_language(GetUserDefaultUILanguage()); }

}  // namespace platform
