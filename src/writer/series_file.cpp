/*
 * Joins base path, padded serial number and extension into one path.
 */
#include "writer/series_file.h"

namespace writer {

std::string two_digits(long long number) {
  // Negatives skip the zero: 7 gives 07, -3 stays -3.
  return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

std::string series_path(const std::string& base_path, long long number) {
  return base_path + two_digits(number) + ".mp3";
}

}  // namespace writer
