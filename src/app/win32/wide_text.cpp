#include "app/win32/wide_text.h"

#include <windows.h>

#include <algorithm>

#include "sjis/encoding.h"
#include "sjis/lead_byte.h"

namespace tunaro_win32 {

std::wstring widen_utf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int in = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, out.data(), size);
  return out;
}

std::string narrow_utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int in = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring window_text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

ShownText::ShownText(std::string_view sjis) : bytes_(sjis) {
  sjis::for_each_char(bytes_, [&](std::size_t pos, std::size_t len) {
    const auto utf8 = sjis::to_utf8(std::string_view(bytes_).substr(pos, len));
    const std::wstring shown = utf8 ? widen_utf8(*utf8) : std::wstring(1, L'\uFFFD');
    for (std::size_t i = 0; i < shown.size(); ++i) offsets_.push_back(i == 0 ? static_cast<long>(pos) : -1);
    text_ += shown;
  });
  offsets_.push_back(static_cast<long>(bytes_.size()));
}

std::optional<std::string> ShownText::after_edit(std::wstring_view edited) const {
  // The unchanged head and tail, cut back to whole characters of the old text.
  std::size_t head = 0;
  const std::size_t most = std::min(text_.size(), edited.size());
  while (head < most && text_[head] == edited[head]) ++head;
  while (head > 0 && offsets_[head] < 0) --head;
  std::size_t tail = 0;
  while (tail < most - head && text_[text_.size() - 1 - tail] == edited[edited.size() - 1 - tail]) ++tail;
  while (tail > 0 && offsets_[text_.size() - tail] < 0) --tail;

  const std::wstring_view middle = edited.substr(head, edited.size() - head - tail);
  for (const wchar_t c : middle)
    if (c < L' ' || c == L'\x7f' || c == L'\uFFFD') return std::nullopt;
  const auto converted = sjis::from_utf8(narrow_utf8(middle));
  if (!converted) return std::nullopt;
  const auto from = static_cast<std::size_t>(offsets_[head]);
  const auto to = static_cast<std::size_t>(offsets_[text_.size() - tail]);
  return bytes_.substr(0, from) + *converted + bytes_.substr(to);
}

}  // namespace tunaro_win32
