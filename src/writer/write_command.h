#pragma once
// The write command: checks, one tag into every file of the series, renaming.

#include "tags/tag_lib.h"
#include "toolkit/shell.h"
#include "toolkit/string_grid.h"
#include "writer/write_fields.h"

namespace writer {

enum class WriteOutcome {
  stopped,    // a check, a No or a series of which no file can be written ended it before any file
              // was touched, the series had no files, or the user stopped it between two files,
              // with no file failed
  completed,  // every file written, and renamed where asked
  failed,     // a tag or a rename failed (shown in its own box, with why)
};

// Runs the whole command with its message boxes, ending with the completion notice unless a
// check or the user stopped it; a command stopped between two files ends with a notice that
// says so and how many files it wrote and renamed. When files failed, the notice's second line
// says how many of the series' tags and renames did. The files are worked through in the shell's
// run_long. The outcome comes from what each file's write and rename gave.
// Throws toolkit::ConvertError when a number field or the year is not an integer; the year is
// converted before any file is touched.
WriteOutcome run_write_command(const WriteFields& fields, const toolkit::StringGrid& titles, toolkit::Shell& shell,
                       tags::TagLibrary& tags);

}  // namespace writer
