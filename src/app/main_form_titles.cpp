#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "app/main_form.h"
#include "platform/path_rules.h"
#include "series/series_path.h"
#include "sjis/encoding.h"
#include "sjis/hankaku.h"
#include "sjis/utf16.h"
#include "tags/tag_reader.h"
#include "tuneinfo/source_text.h"
#include "tuneinfo/track_list.h"

namespace {

constexpr const char* caption = "Tunaro";

// The tune count the field shows, or 0 when it shows none.
int shown_count(const std::string& text) {
  // from_chars skips no leading blanks and stops at the first character that is no digit, so the
  // whole text must be used up: "12" gives 12, while "12a", " 12" and an empty field give 0.
  int count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  return ec == std::errc() && end == text.data() + text.size() ? count : 0;
}

// A tag's text as field text, as a tune file's texts become.
std::optional<std::string> field_text(const std::string& utf8, tuneinfo::Unrepresentable& lost) {
  // An empty tag gives no value instead of an empty text, which lets read_series_tags take that
  // field from a later file.
  if (utf8.empty()) return std::nullopt;
  std::string text = tuneinfo::to_field_text(utf8, &lost);
  sjis::to_hankaku(text);
  return text;
}

// The whole text behind field text that field_text made of utf8, where the field cannot hold
// it: each character as the field shows it (half-width where that has a form), and those
// Shift-JIS lacks as they were. Nothing where the field holds the text.
std::optional<std::string> whole_text(const std::string& utf8, const std::string& shown) {
  constexpr std::size_t capacity = sizeof(tags::TagInfo::title) - 1;
  if (shown.find(tuneinfo::unrepresentable_byte) == std::string::npos && shown.size() <= capacity) return std::nullopt;
  std::string whole;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    sjis::next_utf8(utf8, i);
    const std::string character = utf8.substr(at, i - at);
    tuneinfo::Unrepresentable lost;
    std::string sjis = tuneinfo::to_field_text(character, &lost);
    if (!lost.empty()) {
      whole += character;
      continue;
    }
    sjis::to_hankaku(sjis);
    whole += sjis::to_utf8(sjis).value_or(character);
  }
  return whole;
}

}  // namespace

void TfrmMain::report_lost(const tuneinfo::Unrepresentable& lost, bool kept_whole) {
  if (lost.empty()) return;
  std::string detail;
  for (const std::string& character : lost) detail += (detail.empty() ? "" : " ") + character;
  // Texts from the files' own tags keep those characters in the ID3v2 tag while left as they are.
  shell_.message_box_with_detail(kept_whole ? "Shift-JISにない文字があります。�で表示している所は、そのままにすればID3v2ﾀｸﾞには元の文字で書き込みます"
                                            : "Shift-JISにない文字があります。�で表示している所を直してください",
                                 caption, toolkit::Icon::information, toolkit::Buttons::ok, detail);
}

void TfrmMain::paste_titles(std::string_view utf8_text, int row) {
  tuneinfo::Unrepresentable lost;
  std::vector<std::string> lines;
  if (const auto fault = tuneinfo::split_lines(tuneinfo::to_field_text(utf8_text, &lost), lines)) {
    shell_.message_box_with_detail("貼り付けられません", caption, toolkit::Icon::error, toolkit::Buttons::ok,
                                   std::to_string(fault->line) + "行目: " + fault->what);
    return;
  }
  const std::vector<std::string> titles = tuneinfo::track_titles(lines);
  if (titles.empty()) return;
  row = std::max(row, 1);
  // A series holds at most 99 files: no title past that row could be written.
  const int last_row = series::last_number + 1;
  // With last_row at 99, five titles pasted at row 98 give min(5, 2) = 2, and the other three are
  // counted in the message at the end. A start past last_row gives 0, not a negative count.
  const int fitting = std::max(0, std::min(static_cast<int>(titles.size()), last_row - row + 1));

  // The headings too: a paste into a grid that no tune file filled writes them.
  std::vector<int> changed_rows{0};
  for (int r = row; r < row + fitting; ++r) changed_rows.push_back(r);
  // Both columns of the changed rows and the tune count are read here because fill_titles below
  // overwrites them.
  PasteUndo undo{{}, edtAsxNum.text()};
  for (const int r : changed_rows)
    for (int col = 0; col < 2; ++col) undo.cells.push_back({{col, r}, StringGrid1.cell(col, r)});
  paste_undo_ = std::move(undo);

  tuneinfo::AsxContent content;
  for (int i = 0; i < fitting; ++i) content.rows.push_back({row + i, titles[static_cast<std::size_t>(i)]});
  content.has_entries = fitting > 0;
  // A paste never lowers the count: with 12 shown, three titles at row 5 end at row 7 and leave
  // 12, while three at row 11 raise it to 13.
  content.tune_count = std::max(shown_count(edtAsxNum.text()), row + fitting - 1);
  fill_titles(content);
  report_lost(lost);
  if (fitting < static_cast<int>(titles.size()))
    shell_.message_box(std::to_string(titles.size() - static_cast<std::size_t>(fitting)) + "行は" +
                           std::to_string(last_row) + "行目を超えるため貼り付けていません",
                       caption, toolkit::Icon::information, toolkit::Buttons::ok);
}

bool TfrmMain::undo_paste() {
  if (!paste_undo_) return false;
  for (const auto& [at, text] : paste_undo_->cells) StringGrid1.set_cell(at.first, at.second, text);
  edtAsxNum.set_text(paste_undo_->tune_count);
  // Dropping the saved state makes a second call return false instead of writing the same old
  // cells over later edits.
  paste_undo_.reset();
  return true;
}

namespace {

// "Track01.mp3 ﾀｲﾄﾙ: 日本語 (Shift-JIS)": a text of a file's tag that was read otherwise than
// the tag marks it.
std::string reread_line(const std::string& path, const tags::FoundTags::Reread& text) {
  const std::size_t cut = platform::last_separator(path);
  const std::string name = platform::path_for_message(cut == std::string::npos ? path : path.substr(cut + 1));
  const char* field = text.field == "title" ? "ﾀｲﾄﾙ" : text.field == "artist" ? "ｱｰﾃｨｽﾄ" : "ｱﾙﾊﾞﾑ";
  const char* reading = text.reading == tags::Reading::utf8 ? "UTF-8" : "Shift-JIS";
  return name + " " + field + ": " + text.text + " (" + reading + ")";
}

// What the tags of a series give, file by file, with what must be told of them.
struct SeriesTags {
  tuneinfo::AsxContent content;
  tuneinfo::Unrepresentable lost;
  std::string artist_utf8, album_utf8, genre_utf8;  // what each album field was made of
  std::vector<std::string> titles_utf8;             // by row, from 1
  std::string reread;    // the texts put right, a line each
  std::string untitled;  // the files whose tags give no title, a line each (the first ones)
  int untitled_count = 0;

  void add(int row, const std::string& path, const tags::FoundTags& found) {
    // The album fields from the first file that has each.
    const auto take = [this](std::optional<std::string>& field, std::string& whole, const std::string& utf8) {
      if (field) return;
      field = field_text(utf8, lost);
      whole = utf8;
    };
    take(content.artist, artist_utf8, found.artist);
    take(content.album, album_utf8, found.album);
    take(content.genre, genre_utf8, found.genre);
    if (!content.year && !found.year.empty()) content.year = found.year;
    content.rows.push_back({row, field_text(found.title, lost).value_or("")});
    titles_utf8.push_back(found.title);
    if (found.title.empty() && ++untitled_count <= static_cast<int>(tuneinfo::max_places))
      untitled += (untitled.empty() ? "" : "\n") + platform::path_for_message(path);
    for (const tags::FoundTags::Reread& text : found.reread)
      reread += (reread.empty() ? "" : "\n") + reread_line(path, text);
  }
  // The files without a title, the first ones and how many more.
  std::string untitled_list() const {
    const int shown = static_cast<int>(tuneinfo::max_places);
    return untitled_count > shown ? untitled + "\nほか" + std::to_string(untitled_count - shown) + "個" : untitled;
  }
};

}  // namespace

void TfrmMain::keep_whole_texts(const tuneinfo::AsxContent& content, const std::string& artist_utf8,
                                const std::string& album_utf8, const std::string& genre_utf8,
                                const std::vector<std::string>& titles_utf8) {
  const auto keep = [](std::optional<FullText>& full, const std::optional<std::string>& shown, const std::string& utf8) {
    if (!shown) return;
    if (auto whole = whole_text(utf8, *shown)) full = FullText{*shown, std::move(*whole)};
  };
  keep(full_artist_, content.artist, artist_utf8);
  keep(full_album_, content.album, album_utf8);
  keep(full_genre_, content.genre, genre_utf8);
  for (std::size_t k = 0; k < content.rows.size() && k < titles_utf8.size(); ++k) {
    std::optional<FullText> title;
    keep(title, content.rows[k].title, titles_utf8[k]);
    if (title) full_titles_[content.rows[k].row] = std::move(*title);
  }
}

bool TfrmMain::read_series_tags() {
  if (edtBase.text().empty()) {
    shell_.message_box("MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。", caption, toolkit::Icon::error, toolkit::Buttons::ok);
    return false;
  }
  const int first = toolkit::str_to_int(edtBaseNum.text());
  const int count = toolkit::str_to_int(edtMp3Num.text());
  SeriesTags imported;
  shell_.set_busy(true);
  for (int i = 0; i < count; ++i) {
    const std::string path = series::series_path(edtBase.text(), first + i);
    platform::FileFault why = platform::FileFault::none;
    const auto found = tags::read_tags(path, &why);
    if (!found) {
      shell_.set_busy(false);
      shell_.message_box_with_detail("ﾀｸﾞが読めません", caption, toolkit::Icon::error, toolkit::Buttons::ok,
                                     platform::path_for_message(path) + ": " + platform::describe(why, path));
      return false;
    }
    imported.add(i + 1, path, *found);
  }
  shell_.set_busy(false);
  imported.content.has_entries = true;
  imported.content.tune_count = count;
  // The tune-file field names where the titles came from, as it does for a tune file; the
  // write command takes titles only once some source was read.
  edtASX.set_text(series::series_path(edtBase.text(), first));
  fill_titles(imported.content);
  // What the fields cannot hold goes into the ID3v2 tag whole, while they are left so.
  keep_whole_texts(imported.content, imported.artist_utf8, imported.album_utf8, imported.genre_utf8, imported.titles_utf8);
  report_lost(imported.lost, true);
  const auto tell = [this](const std::string& text, const std::string& detail) {
    if (!detail.empty())
      shell_.message_box_with_detail(text, caption, toolkit::Icon::information, toolkit::Buttons::ok, detail);
  };
  // An empty row would be written as an empty title: the user is told which.
  tell("ﾀｲﾄﾙのないﾌｧｲﾙがあります", imported.untitled_list());
  tell("ﾀｸﾞの文字ｺｰﾄﾞを読み替えました", imported.reread);
  // A file the series did not take keeps its tags: say so, or the user counts it written.
  if (const auto left = series::file_after_series(edtBase.text(), first, count))
    tell("[" + platform::path_for_message(left->path) + "]はｼﾘｰｽﾞに含まれません", left->why);
  return true;
}
