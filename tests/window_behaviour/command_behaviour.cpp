// The commands as the user runs them: a handler's error in the default display, the write's
// boxes and closing notice, the tune file through the open dialog, every command's key, and
// the About box.
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/test_data.h"
#include "window_behaviour/behaviours.h"

namespace window_behaviour {
namespace {

using testing_support::TempDir;

// A modal act that keeps what the box said and presses OK.
std::function<void(Modal&)> read_and_ok(std::vector<std::vector<std::string>>& said,
                                        std::vector<std::optional<toolkit::Icon>>* icons = nullptr) {
  return [&said, icons](Modal& box) {
    said.push_back(box.paragraphs());
    if (icons) icons->push_back(box.icon());
    box.press_ok();
  };
}

void handler_error_goes_to_the_default_display(ViewDriver& view) {
  std::string title;
  std::vector<std::string> said;
  std::optional<toolkit::Icon> icon;
  bool window_took_input = true;
  WB_CHECK(view.with_modals(
      [&] {
        view.run_handler([&] {
          view.form().edtYear.set_text("20x1");
          throw toolkit::ConvertError("'20x1' は整数ではありません");
        });
      },
      {[&](Modal& box) {
        title = box.title();
        said = box.paragraphs();
        icon = box.icon();
        window_took_input = view.takes_input();
        box.press_ok();
      }}));
  WB_CHECK_EQ(said, std::vector<std::string>{"'20x1' は整数ではありません."});
  WB_CHECK_EQ(title, std::string("Tunaro"));
  WB_CHECK_EQ(icon, std::optional(toolkit::Icon::error));
  WB_CHECK(!window_took_input);
  // The window stays, with what the handler wrote.
  WB_CHECK(view.takes_input());
  WB_CHECK_EQ(view.text("edtYear"), std::string("20x1"));
}

// Each file the write cannot use gets a box that names it and, in a paragraph of its own, says
// why; the closing notice says how many files failed, and only when some did.
void the_write_names_each_failed_file_and_counts_them(ViewDriver& view) {
  enum class File { mp3, not_mp3, read_only };
  struct Case {
    const char* what;
    std::vector<File> files;
    std::vector<std::vector<std::string>> said;  // "@1" stands for the first file's path
    writer::WriteOutcome outcome;
  };
  const Case cases[] = {
      {"every file written", {File::mp3, File::mp3}, {{"処理完了"}}, writer::WriteOutcome::completed},
      {"the second is no MP3",
       {File::mp3, File::not_mp3},
       {{"[@2]の書き込みに失敗しました", "MP3ﾌｧｲﾙではないか、ﾀｸﾞを書き直せない形です"},
        {"処理完了\n2個のﾌｧｲﾙのうち1個の書き込みに失敗しました"}},
       writer::WriteOutcome::failed},
      {"the first is read-only", {File::read_only}, {{"[@1]に書き込めません", "読み取り専用です"}},
       writer::WriteOutcome::stopped},
  };
  for (const Case& c : cases) {
    WB_SCOPE(c.what);
    TempDir dir;
    std::vector<std::vector<std::string>> expected = c.said;
    for (std::size_t n = 1; n <= c.files.size(); ++n) {
      const std::string path = dir / ("Track0" + std::to_string(n) + ".mp3");
      const File kind = c.files[n - 1];
      testing_support::write_file(path, kind == File::not_mp3 ? std::string("This is not music.\n")
                                                               : testing_support::mpeg_audio(4, static_cast<std::uint32_t>(n)));
      if (kind == File::read_only)
        std::filesystem::permissions(testing_support::fs_path(path), std::filesystem::perms::owner_read |
                                                                          std::filesystem::perms::group_read |
                                                                          std::filesystem::perms::others_read);
      for (auto& box : expected)
        for (auto& paragraph : box)
          if (const auto at = paragraph.find("@" + std::to_string(n)); at != std::string::npos)
            paragraph.replace(at, 2, path);
    }
    TfrmMain& form = view.form();
    form.edtASX.set_text(dir / "album.asx");
    form.edtBase.set_text(dir / "Track");
    form.edtBaseNum.set_text("01");
    form.edtMp3Num.set_text("0" + std::to_string(c.files.size()));
    form.edtAsxNum.set_text(std::to_string(c.files.size()));
    form.edtYear.set_text("2001");

    std::vector<std::vector<std::string>> said;
    std::vector<std::optional<toolkit::Icon>> icons;
    const std::vector<std::function<void(Modal&)>> acts(expected.size(), read_and_ok(said, &icons));
    WB_CHECK(view.with_modals([&] { view.click("sbtnExec"); }, acts));
    WB_CHECK_EQ(said, expected);
    if (c.outcome != writer::WriteOutcome::stopped && !icons.empty())
      WB_CHECK_EQ(icons.back(), std::optional(toolkit::Icon::information));
    WB_CHECK_EQ(form.last_write_outcome(), std::optional(c.outcome));
  }
}

// The tune file chosen in the open dialog fills the fields and the grid, rows past 29 too.
void tune_file_comes_through_the_open_dialog(ViewDriver& view) {
  for (const char* fixture : {"album_crlf.asx", "high_index.asx"}) {
    WB_SCOPE(fixture);
    TempDir dir;
    const std::string copy = dir / "曲情報.asx";
    std::filesystem::copy_file(testing_support::fs_path(testing_support::test_data(std::string("asx/") + fixture)),
                               testing_support::fs_path(copy));
    std::string title;
    WB_CHECK(view.with_modals([&] { view.click("sbtnASX"); },
                              {[&](Modal& dialog) {
                                title = dialog.title();
                                dialog.choose_file(copy);
                              }}));
    WB_CHECK_EQ(title, std::string("ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい"));
    TfrmMain& form = view.form();
    WB_CHECK_EQ(form.edtASX.text(), copy);
    WB_CHECK_EQ(view.text("edtASX"), copy);
    WB_CHECK(!form.edtAsxNum.text().empty());
    WB_CHECK_EQ(view.grid_cell(1, 0), std::string("----+----+----+----+----+----+"));
    if (std::string_view(fixture) == "album_crlf.asx") {
      WB_CHECK_EQ(view.text("edtArtist"), std::string("ABCﾊﾞﾝﾄﾞ"));
      WB_CHECK_EQ(view.grid_shown_rows(), 29);
      WB_CHECK(!view.grid_cell(1, 1).empty());
      continue;
    }
    // Every row the tune file fills is there to see and correct, the last one (row 99) too.
    WB_CHECK_EQ(view.grid_shown_rows(), 99);
    WB_CHECK_EQ(view.grid_cell(1, 29), std::string("t28"));
    WB_CHECK_EQ(view.grid_cell(1, 30), std::string("t29"));
    WB_CHECK_EQ(view.grid_cell(1, 99), std::string("t98"));
    WB_CHECK_EQ(view.grid_cell(0, 99), std::string("99"));
    view.focus("StringGrid1");
    view.grid_set_current(99);
    view.press("F2");  // title_cells_are_edited_in_place checks what F2 opens
    view.type("Finale");
    WB_CHECK_EQ(view.grid_editor_text(), std::optional<std::string>("Finale"));
    WB_CHECK_EQ(view.focused(), std::string("StringGrid1"));
    view.press("Return");
    view.wait_until([&] { return form.StringGrid1.cell(1, 99) == "Finale"; });
    WB_CHECK_EQ(form.StringGrid1.cell(1, 99), std::string("Finale"));
  }
}

// Each picture button's tool tip says what it does and names its key, and the keys without a
// button of their own on the lines after; every key runs its command from a field.
void every_command_has_a_key_named_in_a_tool_tip(ViewDriver& view) {
  int buttons = 0;
  for (const app::FormControl& control : app::form_controls()) {
    if (control.kind != app::ControlKind::picture_button) continue;
    WB_SCOPE(control.name);
    ++buttons;
    std::string expected = std::string(control.does) + " (" + control.key + ")";
    for (const app::FormKey& key : app::form_keys())
      if (std::string_view(key.shown_on) == control.name) expected += std::string("\n") + key.does + " (" + key.key + ")";
    WB_CHECK_EQ(view.tool_tip(control.name), expected);
  }
  WB_CHECK_EQ(buttons, 4);

  struct Case {
    const char* key;
    const char* title;    // of the modal window it opens
    const char* message;  // what that says, when it is a message box
  };
  const Case cases[] = {
      {"Ctrl+O", "ﾒﾃﾞｨｱﾌﾟﾚｲﾔで取得した曲情報ﾌｧｲﾙを指定して下さい", nullptr},
      {"Ctrl+M", "MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。", nullptr},
      {"Ctrl+S", "Tunaro", nullptr},
      {"F1", "Tunaro について", nullptr},
      {"Ctrl+T", "Tunaro", "MP3(連番形式)の先頭ﾌｧｲﾙを指定して下さい。"},
  };
  for (const Case& c : cases) {
    WB_SCOPE(c.key);
    view.focus("edtYear");
    std::string title;
    std::vector<std::string> said;
    WB_CHECK(view.with_modals([&] { view.press(c.key); },
                              {[&](Modal& box) {
                                title = box.title();
                                said = box.paragraphs();
                                box.close();
                              }}));
    WB_CHECK_EQ(title, std::string(c.title));
    if (c.message) WB_CHECK_EQ(said, std::vector<std::string>{c.message});
  }
}

void help_button_opens_the_about_box(ViewDriver& view) {
  std::string title;
  bool window_took_input = true;
  WB_CHECK(view.with_modals([&] { view.click("sbtnHelp"); },
                            {[&](Modal& about) {
                              title = about.title();
                              window_took_input = view.takes_input();
                              about.press_ok();
                            }}));
  WB_CHECK_EQ(title, std::string("Tunaro について"));
  WB_CHECK(!window_took_input);
  WB_CHECK(view.takes_input());
}

const Behaviour group[] = {
    {"handler_error_goes_to_the_default_display", handler_error_goes_to_the_default_display},
    {"the_write_names_each_failed_file_and_counts_them", the_write_names_each_failed_file_and_counts_them},
    {"tune_file_comes_through_the_open_dialog", tune_file_comes_through_the_open_dialog},
    {"every_command_has_a_key_named_in_a_tool_tip", every_command_has_a_key_named_in_a_tool_tip},
    {"help_button_opens_the_about_box", help_button_opens_the_about_box},
};

}  // namespace

std::span<const Behaviour> command_behaviours() { return group; }

}  // namespace window_behaviour
