#pragma once
// The checks and questions that come before anything is written.

#include <optional>
#include <string>
#include <vector>

#include "platform/file_fault.h"
#include "toolkit/string_grid.h"
#include "writer/dialogs.h"
#include "writer/write_fields.h"

namespace writer {

// Runs the checks in their order and shows the first failing one's error, or asks the
// questions; the file count when the command may go on, nullopt when it ends here.
// Throws toolkit::ConvertError when edtMp3Num, then edtAsxNum, is not an integer.
std::optional<int> run_checks(const WriteFields& fields, const toolkit::StringGrid& titles, Dialogs& dialogs);

// The files of the series as the write command takes them: their paths as spelled on disk, in
// series order, and why each may not be written (none when it may).
struct SeriesFiles {
  std::vector<std::string> paths;
  std::vector<platform::FileFault> faults;
};

// Just before anything is written: looks at every file of the series once. When none is there
// and writable (after a rename, say, the fields name files that are gone), one box names the
// first, with why, and nullopt: nothing may be written. Otherwise each file that is not is
// failed in its place by the phases.
std::optional<SeriesFiles> check_series_files(const WriteFields& fields, int file_count, int first_number,
                                             Dialogs& dialogs);

// The rows 1 to file_count whose title has more than 30 bytes, each followed by a comma ("3,12,").
std::string overlong_title_list(const toolkit::StringGrid& titles, int file_count);

}  // namespace writer
