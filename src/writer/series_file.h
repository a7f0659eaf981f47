#pragma once
// The path of one file of the series. Stands in until the series subsystem exports its own.

#include <string>

namespace writer {

// "%02d": at least two digits, a leading zero below 10.
std::string two_digits(long long number);

// The base path, the serial number by "%02d", then ".mp3".
std::string series_path(const std::string& base_path, long long number);

}  // namespace writer
