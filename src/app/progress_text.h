#pragma once
// The texts of a long command's progress, the same in both windows and on a terminal (UTF-8).

#include <string>

#include "toolkit/shell.h"

namespace app {

// What the phase does: "ﾀｸﾞを書き込んでいます" or "ﾌｧｲﾙ名を変更しています".
std::string phase_text(toolkit::Progress::Phase phase);
// Where it stands: "[12/98] Track12.mp3", the file's name alone, its control characters shown as '?'.
std::string file_text(const toolkit::Progress& progress);
// Shown from the user's stop until the file being worked on is done.
inline constexpr const char* stopping_text = "今のﾌｧｲﾙが終わりしだい中止します";
// How long a command works before its progress is shown: a short write shows none.
inline constexpr int progress_delay_ms = 500;
// The stop button's caption.
inline constexpr const char* stop_caption = "中止";

}  // namespace app
