/*
 * Checks the prepared file's size, then hands over to the platform's rename.
 */
#include "platform/replacement_writer.h"

namespace platform {

FileFault Replacement::install() {
  // Also refuses a second install(), since success leaves out_ empty.
  if (!out_) return FileFault::io_error;
  if (const FileFault wrong = check_size(); wrong != FileFault::none) {
    discard();
    return wrong;
  }
  return rename_over();
}

}  // namespace platform
