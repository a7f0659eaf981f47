/*
 * Supplies the CloseHandle call through which OwnedFile::reset gives up its HANDLE.
 */
#include "platform/owned_file.h"

#include <windows.h>

namespace platform {

void close_file(NativeFile file) { CloseHandle(file); }

}  // namespace platform
