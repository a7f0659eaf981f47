#include "writer/write_command.h"

#include "toolkit/convert.h"
#include "writer/checks.h"
#include "writer/dialogs.h"
#include "writer/rename_mode.h"
#include "writer/renaming.h"
#include "writer/tag_writing.h"

namespace writer {

WriteOutcome run_write_command(const WriteFields& fields, const toolkit::StringGrid& titles, toolkit::Shell& shell,
                       taglib::TagLibrary& tags) {
  Dialogs dialogs(shell);
  const auto file_count = run_checks(fields, titles, dialogs);
  if (!file_count) return WriteOutcome::stopped;

  const int first_number = toolkit::str_to_int(fields.base_num);
  // The same text for every file: an error here leaves every file as it was.
  const std::string year = *file_count > 0 ? year_for_tag(fields.year) : std::string();

  dialogs.set_busy(true);
  // Past the checks every error box is a file that failed: that is how the outcome is known
  // without a second channel beside the messages.
  const int errors_before = dialogs.errors_shown();
  write_tags(fields, titles, *file_count, first_number, year, dialogs, tags);
  if (renames(fields.rename_mode) &&
      !rename_series(fields, titles, *file_count, first_number, dialogs)) {
    return WriteOutcome::failed;
  }
  dialogs.set_busy(false);
  dialogs.notice("処理完了");
  return dialogs.errors_shown() == errors_before ? WriteOutcome::completed : WriteOutcome::failed;
}

}  // namespace writer
