#pragma once
// The command line's output on Windows. On a console, text goes out as UTF-16 through
// WriteConsoleW, which every console code page shows (UTF-8 bytes in code page 932 are
// mojibake). Redirected to a file or a pipe, it goes out as UTF-8 bytes with CR LF line ends,
// whatever the code page: what reads it gets the same bytes on every system.

#include <windows.h>

#include <streambuf>
#include <string>
#include <string_view>

namespace tunaro_win32 {

// True when handle is a console's screen buffer (not a file, pipe or nothing).
bool is_console(HANDLE handle);

// The length of text's longest prefix that ends on a UTF-8 character boundary; a character
// cut by a full buffer waits for its last bytes.
std::size_t whole_utf8_prefix(std::string_view text);

// An output stream buffer over a handle it does not own. UTF-8 in; written at every line end,
// at flush and at destruction. A failed write (a closed pipe) loses the text and nothing else.
class ConsoleOutput : public std::streambuf {
 public:
  explicit ConsoleOutput(HANDLE handle) : handle_(handle), console_(is_console(handle)) {}
  ~ConsoleOutput() override { write_out(true); }
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  bool console() const { return console_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void write_out(bool everything);

  HANDLE handle_;
  bool console_;
  std::string pending_;
};

// The window program's standard output and error for the command-line modes: the handles it was
// given (redirected by its starter), else the console of the process that started it, if any.
// Returns the two handles to write to; either may be INVALID_HANDLE_VALUE (nowhere to write).
struct OutputHandles {
  HANDLE out, err;
};
OutputHandles parent_console_handles();

}  // namespace tunaro_win32
