/*
 * Builds the call table on first use and hands every caller the same one.
 */
#include "platform/system_calls.h"

namespace platform {

SystemCalls& system_calls() {
  static SystemCalls calls = real_system_calls();
  return calls;
}

}  // namespace platform
