/*
 * Reads a title file whole, brings it to Shift-JIS and hands that to the caller's parser, then
 * adds what the decoding lost to the parser's result.
 */
#include "tuneinfo/title_file.h"

#include "platform/whole_file.h"

namespace tuneinfo {

std::optional<ImportedTitles> read_title_file(const std::string& path, ImportedTitles (*read)(std::string_view),
                                              platform::FileFault* why) {
  const auto bytes = platform::read_whole_file(path, max_source_bytes, why);
  if (!bytes) return std::nullopt;
  if (bytes->size() > max_source_bytes) {
    ImportedTitles refused;
    refused.fault = SourceFault{0, "ﾌｧｲﾙが大きすぎます (" + std::to_string(max_source_bytes / 1024) + "KBまで)"};
    return refused;
  }
  SourceText text = decode_source(*bytes);
  ImportedTitles titles = read(text.sjis);
  // With a fault no field changes, so notes on the decoding would describe text that is not shown.
  if (!titles.fault) {
    titles.lost = std::move(text.lost);
    titles.not_shift_jis = std::move(text.not_shift_jis);
  }
  return titles;
}

}  // namespace tuneinfo
