/*
 * Turns a fault into the phrase the user reads. Only folder_read_only uses path, and then only the
 * folder part of it; the other faults have fixed phrases.
 */
#include "platform/file_fault.h"

#include "platform/path_rules.h"

namespace platform {

namespace {

// The folder of path with its separator, as a message shows it; "" when path names none.
std::string folder_for_message(std::string_view path) {
  // With / as the separator, "a/b.mp3" gives pos 1 and the part "a/". Keeping the separator means
  // a file directly under the root still names "/" and not an empty folder.
  const std::size_t pos = last_separator(path);
  if (pos == std::string_view::npos) return {};
  return path_for_message(path.substr(0, pos + 1));
}

}  // namespace

// Half-width katakana, as every other message of the program writes them.
std::string describe(FileFault fault, std::string_view path) {
  // There is no default label, so a compiler that checks switches over enums can point out a new
  // FileFault that has no phrase yet.
  switch (fault) {
    case FileFault::none: return "";
    case FileFault::missing: return "ﾌｧｲﾙがありません";
    case FileFault::not_regular: return "ﾌｧｲﾙではありません(ﾌｫﾙﾀﾞなど)";
    case FileFault::read_only: return "読み取り専用です";
    case FileFault::no_permission: return "読み書きする権限がありません";
    case FileFault::folder_read_only: {
      const std::string folder = folder_for_message(path);
      // A bare file name, or the default empty path, leaves no folder to name, so the shorter
      // phrase is used.
      return folder.empty() ? "ﾌｫﾙﾀﾞに書き込めません" : "ﾌｫﾙﾀﾞ " + folder + " に書き込めません";
    }
    case FileFault::hard_linked: return "別名(ﾊｰﾄﾞﾘﾝｸ)があり、ﾀｸﾞを大きくできません";
    case FileFault::changed: return "書き込み中に他のﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを変更しました";
    case FileFault::replaced: return "書き込み中に他のﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを置き換えました";
    case FileFault::busy: return "他のﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙに書き込み中です";
    case FileFault::disk_full: return "ﾃﾞｨｽｸがいっぱいです";
    case FileFault::io_error: return "ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました";
    case FileFault::owner_not_kept: return "新しいﾌｧｲﾙに元の所有者や権限を付けられません";
    case FileFault::in_use: return "他のﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを開いています";
    case FileFault::not_mpeg: return "MP3ﾌｧｲﾙではないか、ﾀｸﾞを書き直せない形です";
    case FileFault::tag_too_large: return "ﾀｸﾞが大きすぎます";
    case FileFault::tag_unreadable: return "ID3v2ﾀｸﾞを読めないので書き直しません";
    case FileFault::name_exists: return "同じ名前のﾌｧｲﾙがあります";
    case FileFault::bad_name: return "ﾌｧｲﾙｼｽﾃﾑがこの名前を受け付けません";
  }
  return "";
}

}  // namespace platform
