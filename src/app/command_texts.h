#pragma once
// The command's own texts, its help and its usage errors, in the two languages it speaks: one
// table, every text in both. The batch mode's messages are the window's and stay Japanese.

#include <string>
#include <string_view>

#include "platform/user_language.h"

namespace app {

enum class CommandText {
  help,             // --help
  help_on_windows,  // --help on Windows, after help: the two programs and how text is written
  try_help,         // the line after a usage error
  // Usage errors; "%1" stands for the option concerned.
  takes_no_value,
  given_twice,
  rename_mode,
  genre_number,
  year_digits,
  shift_jis_text,
  unknown_option,
  from_tags_files,
  write_files,
  options_without_write,
  window_files,
};

// The text in that language, with option put in place of "%1".
std::string command_text(CommandText text, platform::Language language, std::string_view option = {});

}  // namespace app
