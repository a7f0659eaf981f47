/*
 * Keeps the failed checks of a running behaviour and words the values they show. run() empties the
 * one shared Checks, opens a scope, calls the behaviour and returns the failures left there; the
 * check macros reach that same object through Checks::current(). It has no lock, so behaviours
 * must run one at a time.
 */
#include "window_behaviour/check.h"

#include <cstdio>
#include <exception>

#include "sjis/encoding.h"
#include "window_behaviour/behaviours.h"

namespace window_behaviour {
namespace {

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte such as 0x81 fits no lead pattern and has length 0. The bounds
    // test must precede the loop, which reads up to text[i + length - 1].
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

Checks& Checks::current() {
  static Checks checks;
  return checks;
}

void Checks::fail(const char* file, int line, std::string text) {
  std::string where;
  // Outermost scope first, so the view and behaviour named by run() lead the text.
  for (const std::string& scope : scopes_) where += scope + ": ";
  failures_.push_back({file, line, where + text});
}

std::string describe(std::string_view text) {
  if (valid_utf8(text)) return "\"" + std::string(text) + "\"";
  std::string escaped = "\"";
  for (const char c : text) {
    // Without the cast a negative char would widen and print as more than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      escaped += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      escaped += hex;
    }
  }
  escaped += "\"";
  if (const auto utf8 = sjis::to_utf8(std::string(text))) escaped += " (Shift-JIS \"" + *utf8 + "\")";
  return escaped;
}

std::string Place::describe() const {
  return "{" + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(width) + " x " +
         std::to_string(height) + "}";
}

std::string Font::describe() const {
  const char* name = !kind ? "another font" : *kind == app::FontKind::fixed ? "the fixed-pitch font" : "the UI font";
  return std::string(name) + " at " + std::to_string(pixel_height) + " px";
}

std::span<const Behaviour> behaviours() {
  // Built on the first call and never changed after, so the returned spans stay valid.
  static const std::vector<Behaviour> all = [] {
    std::vector<Behaviour> list;
    for (const auto group : {form_behaviours(), field_behaviours(), grid_behaviours(), command_behaviours()})
      list.insert(list.end(), group.begin(), group.end());
    return list;
  }();
  return all;
}

std::vector<Failure> run(const Behaviour& behaviour, ViewDriver& view) {
  Checks& checks = Checks::current();
  checks.take();
  {
    // Opened outside the try, so a failure added in the catch still names the behaviour; scopes
    // opened inside it are already unwound. Stop adds nothing, as WB_REQUIRE records its failure
    // before throwing.
    WB_SCOPE(std::string(view.view()) + " window, " + behaviour.name);
    try {
      behaviour.run(view);
    } catch (const Stop&) {
    } catch (const std::exception& error) {
      checks.fail(__FILE__, __LINE__, std::string("an exception left the behaviour: ") + error.what());
    }
  }
  return checks.take();
}

}  // namespace window_behaviour
