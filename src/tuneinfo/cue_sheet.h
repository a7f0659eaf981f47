#pragma once
// Reading a CUE sheet, as ripping programs save one beside the files.

#include <string_view>

#include "tuneinfo/title_file.h"

namespace tuneinfo {

// Reads a sheet in Shift-JIS (decode_source's text). Before the first TRACK line, PERFORMER is
// the artist, TITLE the album, REM GENRE the genre, REM DATE the year when it is four digits;
// TRACK nn's TITLE is row nn's title (empty without one); the tune count is the number of
// tracks. A track's own PERFORMER changes no field. Keywords are compared without regard to
// case; a value is the text between its first and last double quotes, else the rest of the
// line. Texts are converted to half-width. A fault, naming its line, for a TRACK line whose
// number is not the next from 1 or is above 99, for a line split_lines refuses, and for a
// sheet without TRACK lines.
ImportedTitles read_cue(std::string_view sjis_text);

}  // namespace tuneinfo
