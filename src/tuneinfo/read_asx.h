#pragma once
// Reading a whole tune-information file (.asx) into the values the window shows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_fault.h"
#include "tuneinfo/get_tune.h"

namespace tuneinfo {

// The heading row the reader writes over the tune rows.
inline constexpr std::string_view heading_number = "No.";
inline constexpr std::string_view heading_ruler = "----+----+----+----+----+----+";

struct TuneRow {
  int row;            // tune index + 1
  std::string title;  // Shift-JIS, converted to half-width
};

// What one file gives. Texts are Shift-JIS, converted to half-width. Fields the file does not
// name are absent: the window keeps what it showed.
struct AsxContent {
  std::optional<std::string> artist, album, genre;  // the header's last "Artist", "Name", "Style"
  std::optional<std::string> year;                  // never from a .asx; the other title sources
  bool has_entries = false;                         // an "<Entry>" line was found
  // One per entry read to its "</Entry>" line, in file order, so a later row of the same
  // number replaces an earlier one. An entry whose index is below 0 gets no row (the heading
  // row is never overwritten), nor one whose row number would not fit an int.
  std::vector<TuneRow> rows;
  // The last entry's index + 1 (a cut-off entry counts with what it read), never below 0.
  // Meaningful only with has_entries.
  std::int64_t tune_count = 0;
};

// Reads the lines that next_line gives, from the first to the last.
AsxContent read_asx(const NextLine& next_line);

// Reads the file at path as Windows reads a text file; nullopt, with why in *why when given,
// when it cannot be opened or a read fails on the way (nothing half-read is given).
// The file is closed on every path.
std::optional<AsxContent> read_asx_file(const std::string& path, platform::FileFault* why = nullptr);

}  // namespace tuneinfo
