/*
 * Supplies the POSIX close that OwnedFile::reset calls on an open descriptor.
 */
#include "platform/owned_file.h"

#include <unistd.h>

namespace platform {

void close_file(NativeFile file) { ::close(file); }

}  // namespace platform
