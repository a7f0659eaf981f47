#pragma once
// Reading one tune entry of the tune-information file.

#include <functional>
#include <string>

namespace tuneinfo {

// Gives the next line of the file, or the next 255-byte piece of a longer one, with its line
// feed if it has one (as platform::TextFile::read_line reads it); false at the end or on a
// read error. A line ends at its first NUL byte, as it would for C's string functions.
using NextLine = std::function<bool(std::string& line)>;

// Reads the next line through next_line and cuts it at its first NUL; false at the end.
bool read_line(const NextLine& next_line, std::string& line);

struct Tune {
  std::string title;  // converted to half-width; empty without a "Name" line
  int index = -1;     // -1 without an "OriginalIndex" line
};

// Reads the lines after an "<Entry>" line up to the next "</Entry>" line into tune, which it
// resets first. false when the lines ended before that; tune then holds what was read so far.
// An "<Entry>" line means nothing here: an entry without its end runs on into the next one.
bool get_tune(const NextLine& next_line, Tune& tune);

}  // namespace tuneinfo
