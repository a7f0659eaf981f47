// The tune-information reader over whole files of any bytes: read from a real file, and from
// the same bytes in memory cut into lines as a text-mode read cuts them, which must agree.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "support/files.h"
#include "tuneinfo/line_rules.h"
#include "tuneinfo/read_asx.h"

namespace {

// One folder for the whole run: each input overwrites the same file.
std::unique_ptr<testing_support::TempDir> temp_dir;

// The pieces that a text-mode read gives: CR LF as LF, at most 255 bytes, a line feed ends one.
std::vector<std::string> text_mode_pieces(std::string_view bytes) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') c = bytes[++i];
    piece.push_back(c);
    if (c == '\n' || piece.size() == 255) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

bool same(const tuneinfo::AsxContent& a, const tuneinfo::AsxContent& b) {
  if (a.artist != b.artist || a.album != b.album || a.genre != b.genre) return false;
  if (a.has_entries != b.has_entries || a.tune_count != b.tune_count || a.rows.size() != b.rows.size()) return false;
  for (std::size_t i = 0; i < a.rows.size(); ++i)
    if (a.rows[i].row != b.rows[i].row || a.rows[i].title != b.rows[i].title) return false;
  return true;
}

// A value lies inside one piece of at most 255 bytes, after "<Param Name" and three quotes and
// before a fourth; the half-width conversion only shortens it. It never holds the NUL that ends
// its line, nor the line feed that stands after its closing quote.
void check_text(const std::string& text) {
  FUZZ_CHECK(text.size() <= 255 - tuneinfo::param_begin.size() - 4);
  FUZZ_CHECK(text.find('\0') == std::string::npos);
  FUZZ_CHECK(text.find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  temp_dir = std::make_unique<testing_support::TempDir>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = *temp_dir / "tunes.asx";
  testing_support::write_file(path, bytes);
  const std::optional<tuneinfo::AsxContent> from_file = tuneinfo::read_asx_file(path);
  // A new file for every input: ext4 flushes a file that was truncated and written again when
  // it is closed, which would make each input take milliseconds.
  std::filesystem::remove(path);
  FUZZ_CHECK(from_file.has_value());
  const tuneinfo::AsxContent& content = *from_file;

  const std::vector<std::string> pieces = text_mode_pieces(bytes);
  std::size_t next = 0;
  const tuneinfo::AsxContent from_memory = tuneinfo::read_asx([&](std::string& line) {
    if (next == pieces.size()) return false;
    line = pieces[next++];
    return true;
  });
  FUZZ_CHECK(same(content, from_memory));
  // The reader goes through the file once, from start to end.
  FUZZ_CHECK(next == pieces.size());

  std::size_t entry_begins = 0, entry_ends = 0;
  for (const std::string& piece : pieces) {
    entry_begins += tuneinfo::begins_with(piece, tuneinfo::entry_begin);
    entry_ends += tuneinfo::begins_with(piece, tuneinfo::entry_end);
  }
  FUZZ_CHECK(content.has_entries == (entry_begins > 0));
  FUZZ_CHECK(content.rows.size() <= entry_ends);
  FUZZ_CHECK(content.tune_count >= 0 && content.tune_count <= std::int64_t{INT_MAX} + 1);
  if (!content.has_entries) FUZZ_CHECK(content.rows.empty() && content.tune_count == 0);
  for (const tuneinfo::TuneRow& row : content.rows) {
    FUZZ_CHECK(row.row >= 1);
    check_text(row.title);
  }
  for (const auto* field : {&content.artist, &content.album, &content.genre})
    if (*field) check_text(**field);
  return 0;
}
