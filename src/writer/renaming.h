#pragma once
// Renaming every file of the series after its tune.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_rules.h"
#include "toolkit/string_grid.h"
#include "writer/dialogs.h"
#include "writer/file_result.h"
#include "writer/rename_mode.h"
#include "writer/write_fields.h"

namespace writer {

// The folder of a base path: the text before its last separator under rule (on Windows a
// one-byte '\', never the second byte of a character such as ソ). nullopt when there is none.
std::optional<std::string_view> folder_part(std::string_view base_path,
                                            platform::PathRule rule = platform::native_rule);

// The new name of the tune at position n (from 1) by a mode that renames, in Shift-JIS, before the
// characters a file name may not hold are replaced: "(%s)%s.mp3" or "(%s-%02d)%s.mp3".
std::string assemble_name(RenameMode mode, const std::string& artist, const std::string& album, const std::string& title,
                          int n);

// Renames the series' files (paths, in series order) by fields.rename_mode (one that renames).
// A rename that fails is shown with its reason and the next follows; no file is ever replaced. A
// fault of the folder, which every later rename would meet too, has one box: the later files
// fail with it without being tried.
// The user's stop (Dialogs::next_file) ends it between two renames.
// nullopt, with its message shown, when the base path has no folder part: nothing is renamed.
std::optional<PhaseResult> rename_series(const WriteFields& fields, const toolkit::StringGrid& titles,
                                         const std::vector<std::string>& paths, Dialogs& dialogs);

}  // namespace writer
