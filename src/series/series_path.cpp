/*
 * Builds the file paths of a numbered series and finds which of those files may be used.
 * find_series_file tries the spellings for one number; count_files climbs with it until a number
 * fails, and file_after_series looks once more at the number where that count stopped. No result
 * is kept between calls, so the answers can change as the files do.
 */
#include "series/series_path.h"

#include <array>

#include "platform/file_access.h"

namespace series {

namespace {

// ".mp3" first: the spelling of the name the series is known by, and the only one
// a case-insensitive file system ever needs.
constexpr std::array<std::string_view, 4> spellings = {".mp3", ".MP3", ".Mp3", ".mP3"};

}  // namespace

std::string two_digits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

std::string series_path(std::string_view base, int number, std::string_view extension) {
  std::string path(base);
  path += two_digits(number);
  path += extension;
  return path;
}

SeriesFile find_series_file(std::string_view base, int number) {
  SeriesFile first;
  for (const auto extension : spellings) {
    std::string path = series_path(base, number, extension);
    const platform::FileFault fault = platform::access_fault(path);
    if (fault == platform::FileFault::none) return {std::move(path), fault};
    // A built path is never empty, so only the first pass fills this: the ".mp3" path and its
    // fault.
    if (first.path.empty()) first = {std::move(path), fault};
  }
  return first;
}

std::string series_path(std::string_view base, int number) { return find_series_file(base, number).path; }

int count_files(std::string_view base, int first_number) {
  int number = first_number;
  while (number <= last_number && find_series_file(base, number).fault == platform::FileFault::none) ++number;
  // From 97, with 97 and 98 both usable, number stops at 99 and the count is 2.
  return number > first_number ? number - first_number : 0;
}

std::optional<SeriesEnd> file_after_series(std::string_view base, int first_number, int count) {
  if (first_number < 0 || count < 0) return std::nullopt;
  const long long next = static_cast<long long>(first_number) + count;
  // 99 still passes, so that a file just past the limit can be reported.
  if (next > last_number + 1) return std::nullopt;
  const SeriesFile file = find_series_file(base, static_cast<int>(next));
  if (next > last_number) {
    // Past the limit even a usable file is reported.
    if (file.fault == platform::FileFault::missing) return std::nullopt;
    return SeriesEnd{file.path, "連番は" + std::to_string(last_number) + "までで、" + two_digits(static_cast<int>(next)) +
                                    "は数えません"};
  }
  if (file.fault == platform::FileFault::none || file.fault == platform::FileFault::missing) return std::nullopt;
  return SeriesEnd{file.path, platform::describe(file.fault, file.path)};
}

}  // namespace series
