#include "writer/write_command.h"

#include "toolkit/convert.h"
#include "writer/checks.h"
#include "writer/dialogs.h"
#include "writer/rename_mode.h"
#include "writer/renaming.h"
#include "writer/tag_writing.h"

namespace writer {

WriteOutcome run_write_command(const WriteFields& fields, const toolkit::StringGrid& titles, toolkit::Shell& shell,
                               tags::TagLibrary& tags) {
  Dialogs dialogs(shell);
  const auto file_count = run_checks(fields, titles, dialogs);
  if (!file_count) return WriteOutcome::stopped;

  const int first_number = toolkit::str_to_int(fields.base_num);
  // The same text for every file: an error here leaves every file as it was.
  const std::string year = *file_count > 0 ? year_for_tag(fields.year) : std::string();
  if (!check_series_files(fields, *file_count, first_number, dialogs)) return WriteOutcome::stopped;

  dialogs.set_busy(true);
  const PhaseResult tagged = write_tags(fields, titles, *file_count, first_number, year, dialogs, tags);
  bool all_done = tagged.all_done();
  if (renames(fields.rename_mode)) {
    const auto renamed = rename_series(fields, titles, *file_count, first_number, dialogs);
    // Without a folder part the command ends at its message, without the completion notice.
    if (!renamed) return WriteOutcome::failed;
    all_done = all_done && renamed->all_done();
  }
  dialogs.set_busy(false);
  dialogs.notice("処理完了");
  return all_done ? WriteOutcome::completed : WriteOutcome::failed;
}

}  // namespace writer
