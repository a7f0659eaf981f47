#pragma once
// The title sources other than the .asx (a CUE sheet, a track list): what one gives the
// window, and reading one from a file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_fault.h"
#include "tuneinfo/read_asx.h"
#include "tuneinfo/source_text.h"

namespace tuneinfo {

// The values to fill, as a .asx gives them, or the fault that keeps every field as it was.
struct ImportedTitles {
  AsxContent content;
  Unrepresentable lost;  // characters shown as U+FFFD, each once
  std::vector<std::string> not_shift_jis;  // bytes of a Shift-JIS source that are none (not_shift_jis())
  std::optional<SourceFault> fault;
};

// Reads the file at path, its encoding detected (decode_source), through read. nullopt, with
// why in *why when given, when it cannot be read; a file longer than max_source_bytes gives
// a fault. The file is closed on every path.
std::optional<ImportedTitles> read_title_file(const std::string& path, ImportedTitles (*read)(std::string_view),
                                              platform::FileFault* why = nullptr);

}  // namespace tuneinfo
