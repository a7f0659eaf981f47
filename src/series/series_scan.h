#pragma once
// Working out a series from the path of its chosen first file.

#include <string>
#include <string_view>

#include "platform/path_rules.h"

namespace series {

enum class ScanError {
  none,
  extension,  // the name does not end in ".mp3" in any case of letters
  base_name,  // no base name before the serial number
};

struct Scan {
  ScanError error = ScanError::none;
  std::string base;      // the path up to and including the last character before the digits
  int first_number = 0;  // the digits before the extension; 0 for none, the int maximum for more
};

// Splits path into base path and first serial number. The digits are found backwards from the
// extension, and the scan never looks at the first two characters (a drive letter and its colon):
// reaching them, or meeting the rule's separator as a character of its own, is a base_name error.
// Any bytes are accepted; positions are bytes (a path is UTF-8, whose multi-byte characters
// hold no ASCII byte).
Scan scan_path(std::string_view path, platform::PathRule rule = platform::native_rule);

}  // namespace series
