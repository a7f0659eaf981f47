#include "app/win32/console_output.h"

namespace tunaro_win32 {

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::size_t whole_utf8_prefix(std::string_view text) {
  // Back over at most three continuation bytes to the lead byte of the last character.
  std::size_t lead = text.size();
  for (int back = 0; back < 4 && lead > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[--lead]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3
                               : (byte & 0xF8) == 0xF0 ? 4 : 1;
    return text.size() - lead >= length ? text.size() : lead;
  }
  // Only continuation bytes: no lead will come for them, they go out (as U+FFFD on a console).
  return text.size();
}

ConsoleOutput::int_type ConsoleOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

std::streamsize ConsoleOutput::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (std::string_view(text, static_cast<std::size_t>(count)).find('\n') != std::string_view::npos) write_out(false);
  return count;
}

int ConsoleOutput::sync() {
  write_out(false);
  return 0;
}

namespace {

// Writes all of text in as many calls as it takes; a failed call (a closed pipe) drops the rest.
template <typename Char, typename Write>
void write_all(std::basic_string_view<Char> text, Write write) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!write(text.data(), static_cast<DWORD>(text.size()), &written) || written == 0) return;
    text.remove_prefix(written);
  }
}

}  // namespace

void ConsoleOutput::write_out(bool everything) {
  const std::size_t ready = everything ? pending_.size() : whole_utf8_prefix(pending_);
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
    pending_.clear();
    return;
  }
  if (ready == 0) return;
  const std::string_view text(pending_.data(), ready);
  if (console_) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    // A console takes LF alone as a line end.
    write_all(std::wstring_view(wide), [this](const wchar_t* part, DWORD size, DWORD* written) {
      return WriteConsoleW(handle_, part, size, written, nullptr);
    });
  } else {
    std::string bytes;
    bytes.reserve(text.size() + 8);
    for (const char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    write_all(std::string_view(bytes), [this](const char* part, DWORD size, DWORD* written) {
      return WriteFile(handle_, part, size, written, nullptr);
    });
  }
  pending_.erase(0, ready);
}

OutputHandles parent_console_handles() {
  const auto given = [](DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE ? handle : INVALID_HANDLE_VALUE;
  };
  OutputHandles handles{given(STD_OUTPUT_HANDLE), given(STD_ERROR_HANDLE)};
  if (handles.out != INVALID_HANDLE_VALUE && handles.err != INVALID_HANDLE_VALUE) return handles;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return handles;
  // Kept open for the rest of the process: it is the process's output.
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (handles.out == INVALID_HANDLE_VALUE) handles.out = console;
  if (handles.err == INVALID_HANDLE_VALUE) handles.err = console;
  return handles;
}

}  // namespace tunaro_win32
