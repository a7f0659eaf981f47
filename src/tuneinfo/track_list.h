#pragma once
// Reading a track list: one title a line, as copied from a web page or a booklet.

#include <string>
#include <string_view>
#include <vector>

#include "tuneinfo/title_file.h"

namespace tuneinfo {

// The titles of the lines (Shift-JIS), converted to half-width and trimmed; empty lines are
// skipped. When every title begins with a track number of up to three digits followed by a
// separator (".", ")", ":", "-", "､") or white space and more text ("1. ", "01 ", "1)",
// "１．"), the numbers and separators are removed; when some line has none, none is, so that a
// title such as "1999" or "2001 Space Odyssey" in an unnumbered list stays whole.
std::vector<std::string> track_titles(const std::vector<std::string>& lines);

// A whole list: rows 1 on, the tune count the number of titles. A fault, naming its line, for
// a line split_lines refuses; an empty list is no fault (has_entries stays false).
ImportedTitles read_track_list(std::string_view sjis_text);

}  // namespace tuneinfo
