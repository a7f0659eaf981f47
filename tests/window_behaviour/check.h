#pragma once
// Checks for the window behaviours, which run under Qt Test and GoogleTest alike: a failed
// check is kept with its place, the context it happened in (WB_SCOPE) and both values, and
// the suite that ran the behaviour reports each in its own way. WB_REQUIRE ends the behaviour
// when what follows would be meaningless.

#include <concepts>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace window_behaviour {

struct Failure {
  const char* file;
  int line;
  std::string text;  // what was checked, in which context, what was expected and what was there
};

// Thrown by WB_REQUIRE; caught by run().
struct Stop {};

class Checks {
 public:
  // The checks of the behaviour now running.
  static Checks& current();

  void fail(const char* file, int line, std::string text);
  void push_scope(std::string what) { scopes_.push_back(std::move(what)); }
  void pop_scope() { scopes_.pop_back(); }
  std::vector<Failure> take() { return std::exchange(failures_, {}); }

 private:
  std::vector<Failure> failures_;
  std::vector<std::string> scopes_;
};

class Scope {
 public:
  explicit Scope(std::string what) { Checks::current().push_scope(std::move(what)); }
  ~Scope() { Checks::current().pop_scope(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// A value as a failure shows it: texts quoted (bytes that are not UTF-8 as \xNN, with their
// Shift-JIS reading where they have one), lists in brackets.
std::string describe(std::string_view text);
inline std::string describe(const std::string& text) { return describe(std::string_view(text)); }
inline std::string describe(const char* text) { return describe(std::string_view(text)); }
inline std::string describe(bool value) { return value ? "true" : "false"; }
template <typename T>
  requires std::is_arithmetic_v<T>
std::string describe(T value) {
  return std::to_string(value);
}
template <typename T>
  requires std::is_enum_v<T>
std::string describe(T value) {
  return "enumerator " + std::to_string(static_cast<std::underlying_type_t<T>>(value));
}
template <typename T>
std::string describe(const std::optional<T>& value) {
  return value ? describe(*value) : "nothing";
}
template <typename T>
std::string describe(const std::vector<T>& values) {
  std::string text = "[";
  for (const T& value : values) text += (text.size() > 1 ? ", " : "") + describe(value);
  return text + "]";
}
template <typename T>
  requires requires(const T& t) { t.describe(); }
std::string describe(const T& value) {
  return value.describe();
}

template <typename A, typename E>
void check_eq(const A& actual, const E& expected, const char* actual_text, const char* expected_text,
              const char* file, int line) {
  if (actual == expected) return;
  Checks::current().fail(file, line,
                         std::string(actual_text) + " is " + describe(actual) + ", expected " + expected_text +
                             (std::string_view(expected_text) == describe(expected) ? "" : " = " + describe(expected)));
}

}  // namespace window_behaviour

#define WB_JOIN2(a, b) a##b
#define WB_JOIN(a, b) WB_JOIN2(a, b)
#define WB_SCOPE(what) ::window_behaviour::Scope WB_JOIN(wb_scope_, __LINE__)(what)
#define WB_CHECK(condition) \
  ((condition) ? void() : ::window_behaviour::Checks::current().fail(__FILE__, __LINE__, "not true: " #condition))
#define WB_CHECK_EQ(actual, expected) \
  ::window_behaviour::check_eq((actual), (expected), #actual, #expected, __FILE__, __LINE__)
#define WB_REQUIRE(condition)                                                                         \
  do {                                                                                                \
    if (!(condition)) {                                                                               \
      ::window_behaviour::Checks::current().fail(__FILE__, __LINE__, "required, not true: " #condition); \
      throw ::window_behaviour::Stop{};                                                               \
    }                                                                                                 \
  } while (false)
