#pragma once
// Text from the title sources other than the .asx (a CUE sheet, a track list, the clipboard,
// the files' tags) brought to the Shift-JIS the fields hold, and cut into lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuneinfo {

enum class SourceEncoding { shift_jis, utf8, utf16le, utf16be };

// A byte-order mark decides; without one, text that is valid UTF-8 is UTF-8, any other is
// Shift-JIS (what Windows programs of the CD's time saved).
SourceEncoding detect_encoding(std::string_view bytes);

// What a character with no Shift-JIS form becomes: a byte that code page 932 cannot decode,
// which the fields show as U+FFFD as they show any such byte, so that the user sees where a
// character was lost and can mend it.
inline constexpr char unrepresentable_byte = '\xA0';

// Characters that had no Shift-JIS form, each once (UTF-8), in the order first met.
using Unrepresentable = std::vector<std::string>;

// UTF-8 text as field text: Shift-JIS, each character with no Shift-JIS form as
// unrepresentable_byte and added to *lost. The Unicode characters that other systems give
// for some JIS characters (U+301C WAVE DASH for ～, U+2212 for －, ...) are read as the ones
// code page 932 maps, the same on Linux and Windows. Bytes that are not UTF-8 count as lost.
std::string to_field_text(std::string_view utf8, Unrepresentable* lost);

// Text of a source in Shift-JIS, its byte-order mark removed; line ends as they were.
struct SourceText {
  std::string sjis;
  SourceEncoding encoding = SourceEncoding::shift_jis;
  Unrepresentable lost;
  std::vector<std::string> not_shift_jis;  // a source read as Shift-JIS: not_shift_jis() of it
};

// Where Shift-JIS text holds bytes that are no Shift-JIS character, or a user-defined one
// (which no CD's text has; text in another code page often reads so): "3行目: 85 40", in
// order, at most max_places of them. The fields show each as U+FFFD.
inline constexpr std::size_t max_places = 20;
std::vector<std::string> not_shift_jis(std::string_view sjis_text);
// The same for one line or field: each such character's bytes ("85 40").
std::vector<std::string> not_shift_jis_in(std::string_view sjis_line);
SourceText decode_source(std::string_view bytes);

// Why a source cannot be used: the line (from 1; 0 for the whole text) and what is wrong
// (UTF-8, for a message).
struct SourceFault {
  int line = 0;
  std::string what;
  bool operator==(const SourceFault&) const = default;
};

// The longest line a title source may have: far above any title, far below a line that is
// really something else run together.
inline constexpr std::size_t max_line_bytes = 4096;
// The most a title source file is read of.
inline constexpr std::size_t max_source_bytes = 1024 * 1024;

// Cuts Shift-JIS text into lines (LF, CR LF or CR end one; the ends are not kept). A fault
// for the first line longer than max_line_bytes or holding a control character other than a
// tab (binary data); lines then holds the lines before it.
std::optional<SourceFault> split_lines(std::string_view sjis_text, std::vector<std::string>& lines);

// The text without white space (ASCII and the ideographic space) at either end.
std::string_view trim(std::string_view sjis_text);

}  // namespace tuneinfo
