#include "writer/write_command.h"

#include <optional>
#include <string>

#include "toolkit/convert.h"
#include "writer/checks.h"
#include "writer/dialogs.h"
#include "writer/rename_mode.h"
#include "writer/renaming.h"
#include "writer/tag_writing.h"

namespace writer {

namespace {

// The line after the closing notice when files failed: how many of the series' files each
// phase could not do. "" when none failed.
std::string failures_line(int file_count, const PhaseResult& tagged, const std::optional<PhaseResult>& renamed) {
  const int tags_failed = tagged.failed_count();
  const int renames_failed = renamed ? renamed->failed_count() : 0;
  if (tags_failed == 0 && renames_failed == 0) return {};
  std::string text = std::to_string(file_count) + "個のﾌｧｲﾙのうち";
  if (tags_failed > 0) text += std::to_string(tags_failed) + "個の書き込み";
  if (tags_failed > 0 && renames_failed > 0) text += "と";
  if (renames_failed > 0) text += std::to_string(renames_failed) + "個のﾌｧｲﾙ名の変更";
  return text + "に失敗しました";
}

// What a stopped command did, in place of the completion notice.
std::string stopped_notice(int file_count, const PhaseResult& tagged, const std::optional<PhaseResult>& renamed) {
  std::string text = "中止しました\n" + std::to_string(file_count) + "個のﾌｧｲﾙのうち" +
                     std::to_string(tagged.done_count()) + "個に書き込み";
  if (renamed) return text + "、" + std::to_string(renamed->done_count()) + "個のﾌｧｲﾙ名を変更しました";
  return text + "ました";
}

}  // namespace

WriteOutcome run_write_command(const WriteFields& fields, const toolkit::StringGrid& titles, toolkit::Shell& shell,
                               tags::TagLibrary& tags) {
  Dialogs dialogs(shell);
  const auto file_count = run_checks(fields, titles, dialogs);
  if (!file_count) return WriteOutcome::stopped;

  const int first_number = toolkit::str_to_int(fields.base_num);
  // The same text for every file: an error here leaves every file as it was.
  const std::string year = *file_count > 0 ? year_for_tag(fields.year) : std::string();
  const auto files = check_series_files(fields, *file_count, first_number, dialogs);
  if (!files) return WriteOutcome::stopped;

  dialogs.set_busy(true);
  PhaseResult tagged;
  std::optional<PhaseResult> renamed;
  const bool renaming = renames(fields.rename_mode);
  shell.run_long([&] {
    tagged = write_tags(fields, titles, *files, year, dialogs, tags);
    if (renaming && !tagged.stopped) renamed = rename_series(fields, titles, files->paths, dialogs);
  });
  // Without a folder part the command ends at its message, without the completion notice.
  if (renaming && !tagged.stopped && !renamed) return *file_count > 0 ? WriteOutcome::failed : WriteOutcome::stopped;
  dialogs.set_busy(false);
  if (*file_count == 0) {
    dialogs.notice("処理完了\nｼﾘｰｽﾞにﾌｧｲﾙがないため、何も書き込んでいません");
    return WriteOutcome::stopped;
  }
  const bool failed = tagged.failed() || (renamed && renamed->failed());
  const bool stopped = tagged.stopped || (renamed && renamed->stopped);
  const std::string failures = failures_line(*file_count, tagged, renamed);
  const std::string notice = stopped ? stopped_notice(*file_count, tagged, renamed) : std::string("処理完了");
  dialogs.notice(failures.empty() ? notice : notice + "\n" + failures);
  if (failed) return WriteOutcome::failed;
  return stopped ? WriteOutcome::stopped : WriteOutcome::completed;
}

}  // namespace writer
