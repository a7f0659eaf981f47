#include "app/progress_text.h"

#include <string_view>

#include "platform/path_rules.h"

namespace app {

std::string phase_text(toolkit::Progress::Phase phase) {
  return phase == toolkit::Progress::Phase::tags ? "ﾀｸﾞを書き込んでいます" : "ﾌｧｲﾙ名を変更しています";
}

std::string file_text(const toolkit::Progress& progress) {
  const std::size_t cut = platform::last_separator(progress.path);
  std::string name =
      platform::path_for_message(std::string_view(progress.path).substr(cut == std::string::npos ? 0 : cut + 1));
  // A name goes to a terminal or a label as text, never as its control sequences.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return "[" + std::to_string(progress.index) + "/" + std::to_string(progress.count) + "] " + name;
}

}  // namespace app
