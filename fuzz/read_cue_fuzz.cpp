// The CUE sheet reader over any bytes in any of the encodings it detects: a sheet is refused
// with a line that exists, or gives the rows 1 to n in order with texts a field can hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "tuneinfo/cue_sheet.h"
#include "tuneinfo/source_text.h"

namespace {

// What split_lines lets through: no control byte but a tab, no longer than a line may be.
void check_text(std::string_view text) {
  FUZZ_CHECK(text.size() <= tuneinfo::max_line_bytes);
  for (const char c : text) FUZZ_CHECK(!((c >= 0 && c < 0x20 && c != '\t') || c == 0x7F));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tuneinfo::SourceText text = tuneinfo::decode_source(bytes);
  std::vector<std::string> lines;
  const auto split_fault = tuneinfo::split_lines(text.sjis, lines);
  const tuneinfo::ImportedTitles titles = tuneinfo::read_cue(text.sjis);
  if (titles.fault) {
    FUZZ_CHECK(titles.fault->line >= 0);
    FUZZ_CHECK(!titles.fault->what.empty());
    // A refused line is one of the text's; "the whole text" only for a sheet without tracks.
    if (split_fault) FUZZ_CHECK(*titles.fault == *split_fault);
    FUZZ_CHECK(titles.fault->line <= static_cast<int>(lines.size()) + 1);
    return 0;
  }
  FUZZ_CHECK(!split_fault);
  const tuneinfo::AsxContent& content = titles.content;
  FUZZ_CHECK(content.has_entries && !content.rows.empty() && content.rows.size() <= 99);
  FUZZ_CHECK(content.tune_count == static_cast<std::int64_t>(content.rows.size()));
  for (std::size_t i = 0; i < content.rows.size(); ++i) {
    FUZZ_CHECK(content.rows[i].row == static_cast<int>(i) + 1);
    check_text(content.rows[i].title);
  }
  for (const auto* field : {&content.artist, &content.album, &content.genre, &content.year})
    if (*field) check_text(**field);
  if (content.year) FUZZ_CHECK(content.year->size() == 4);
  return 0;
}
