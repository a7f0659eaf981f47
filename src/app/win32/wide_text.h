#pragma once
// Text as Win32 controls take it (UTF-16), from and to the model's texts: Shift-JIS control
// texts, UTF-8 paths and messages.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunaro_win32 {

std::wstring widen_utf8(std::string_view utf8);
// Unpaired surrogates (which no file name or message should hold) become U+FFFD.
std::string narrow_utf8(std::wstring_view wide);
// A window's text, however long.
std::wstring window_text(HWND window);

// A Shift-JIS control text as a control shows it. Each character is decoded on its own,
// so one with no Unicode form (0x80, 0xFD-0xFF, unassigned pairs) shows as U+FFFD while
// its bytes stay known.
class ShownText {
 public:
  explicit ShownText(std::string_view sjis = {});

  const std::wstring& text() const { return text_; }

  // The Shift-JIS bytes for what the user left in the control. Only the span the user
  // changed is converted; the characters before and after it keep their exact bytes.
  // nullopt when the changed span holds a character with no Shift-JIS form, a control
  // character, or a U+FFFD that was not there before.
  std::optional<std::string> after_edit(std::wstring_view edited) const;

 private:
  std::string bytes_;
  std::wstring text_;
  // bytes_ offset at each UTF-16 position of text_ (and one past the end); -1 inside a character.
  std::vector<long> offsets_;
};

}  // namespace tunaro_win32
