// Track lists over any bytes: the titles of a file, and the same text pasted into the window
// at any row, which an undo must take back to the very bytes the grid held.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_form.h"
#include "fuzz_support.h"
#include "support/scripted_shell.h"
#include "tuneinfo/source_text.h"
#include "tuneinfo/track_list.h"

namespace {

void check_title(std::string_view title) {
  FUZZ_CHECK(!title.empty() && title.size() <= tuneinfo::max_line_bytes);
  FUZZ_CHECK(tuneinfo::trim(title) == title);
  for (const char c : title) FUZZ_CHECK(!((c >= 0 && c < 0x20 && c != '\t') || c == 0x7F));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tuneinfo::ImportedTitles titles = tuneinfo::read_track_list(tuneinfo::decode_source(bytes).sjis);
  if (!titles.fault) {
    FUZZ_CHECK(titles.content.has_entries == !titles.content.rows.empty());
    for (std::size_t i = 0; i < titles.content.rows.size(); ++i) {
      FUZZ_CHECK(titles.content.rows[i].row == static_cast<int>(i) + 1);
      check_title(titles.content.rows[i].title);
    }
  }

  // The first byte picks the row, the rest is the clipboard's text.
  if (size == 0) return 0;
  testing_support::ScriptedShell shell;
  TfrmMain form(shell);
  for (int row = 0; row <= 100; row += 7) form.StringGrid1.set_cell(1, row, "r" + std::to_string(row));
  form.edtAsxNum.set_text("12");
  std::vector<std::string> before;
  for (int row = 0; row <= 101; ++row)
    for (int col = 0; col < 2; ++col) before.push_back(form.StringGrid1.cell(col, row));
  form.paste_titles(bytes.substr(1), data[0] % 104);
  for (int row = 100; row <= 101; ++row) FUZZ_CHECK(form.StringGrid1.cell(1, row) == before[static_cast<std::size_t>(row * 2 + 1)]);
  if (form.undo_paste()) {
    std::size_t i = 0;
    for (int row = 0; row <= 101; ++row)
      for (int col = 0; col < 2; ++col) FUZZ_CHECK(form.StringGrid1.cell(col, row) == before[i++]);
    FUZZ_CHECK(form.edtAsxNum.text() == "12");
  }
  return 0;
}
