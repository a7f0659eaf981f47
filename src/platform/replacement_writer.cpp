#include "platform/replacement_writer.h"

namespace platform {

FileFault Replacement::commit() {
  if (!out_) return FileFault::io_error;
  // The data and the size are what must be on disk before the rename is.
  const FileFault fault = flush_together({out_.get()}).front();
  if (fault != FileFault::none) {
    discard();
    return fault;
  }
  return swap();
}

FileFault Replacement::swap() {
  if (!out_) return FileFault::io_error;
  if (const FileFault wrong = check_size(); wrong != FileFault::none) {
    discard();
    return wrong;
  }
  return rename_over();
}

}  // namespace platform
