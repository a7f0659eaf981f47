#pragma once
// One tag into every file of the series.

#include <string>
#include <vector>

#include "tags/tag_lib.h"
#include "toolkit/string_grid.h"
#include "writer/checks.h"
#include "writer/dialogs.h"
#include "writer/file_result.h"
#include "writer/write_fields.h"

namespace writer {

// The text for the 4-byte year field: empty when typed is empty or its value is below 1,
// otherwise typed as it stands. Throws toolkit::ConvertError when typed is not an integer.
// A typed text too long for the field is written as its value when that has at most four
// digits ("02001" gives "2001") and left empty otherwise ("12345"): a cut year is a wrong year.
std::string year_for_tag(const std::string& typed);

// The record for the file at position (0 for the first of the series), every field filled.
// A text longer than its field is cut to the field on a character boundary.
tags::TagInfo make_tag_info(const WriteFields& fields, const std::string& year, const std::string& title,
                              int position);

// Writes the tags of the series' files (in series order), titles from rows 1 on. A file that
// failed the look before the write (files.faults) is failed in its place without being touched.
// A failed write is shown with the file's path and its reason before the next file is begun,
// unless only the group's flush or swap found it: then when the group settles, in series order.
// A fault of the folder has one box: later files that meet it too are failed without one, and
// every file whose tag fits in place is still written. The user's stop (Dialogs::next_file)
// ends the phase between two files.
PhaseResult write_tags(const WriteFields& fields, const toolkit::StringGrid& titles, const SeriesFiles& files,
                       const std::string& year, Dialogs& dialogs, tags::TagLibrary& tags);

}  // namespace writer
