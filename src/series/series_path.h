#pragma once
// How the files of a numbered MP3 series are named: base path, serial number, extension.

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_fault.h"

namespace series {

// The highest serial number a series may use: a series holds at most 99 files.
inline constexpr int last_number = 98;

// n as "%02d" writes it: at least two digits, a leading zero below 10.
std::string two_digits(int n);

// base + "%02d" of number + extension, exactly; no length limit.
std::string series_path(std::string_view base, int number, std::string_view extension);

// The path of the file with this serial number as it is spelled on disk: the first of
// ".mp3", ".MP3", ".Mp3", ".mP3" that names a file that may be read and written, or the
// ".mp3" spelling when none does. On a case-sensitive file system this finds a series
// saved as Track01.MP3, ...; on a case-insensitive one the first spelling always wins.
// The window reads each file of the series by this path; the write command takes the same
// paths from find_series_file below.
std::string series_path(std::string_view base, int number);

// series_path with why its file may not be read and written (none when it may), found by
// looking at each file once.
struct SeriesFile {
  std::string path;
  platform::FileFault fault = platform::FileFault::none;
};
SeriesFile find_series_file(std::string_view base, int number);

// How many files, from first_number on and without a gap, name a file that may be read and
// written (series_path above); numbers above last_number are never tested, so the count is
// at most 99 - first_number, and 0 when first_number is 99 or more.
int count_files(std::string_view base, int first_number);

// Where a series of count files from first_number stopped, when a file stands there that it
// did not take: the next number's file that may not be read and written, or one numbered
// past last_number (Track99.mp3 is never counted). nullopt when no file is there.
struct SeriesEnd {
  std::string path;
  std::string why;  // UTF-8, as a message shows it
};
std::optional<SeriesEnd> file_after_series(std::string_view base, int first_number, int count);

}  // namespace series
