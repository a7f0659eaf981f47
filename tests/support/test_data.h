#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// A file of the test data, by its path under tests/data. The data is read where the build
// found it, unless TUNARO_TEST_DATA names a copy (a runner whose test user cannot reach the
// source tree copies it). Under Wine a Unix path goes through drive Z:.
inline std::string test_data(const std::string& name) {
  const char* copy = std::getenv("TUNARO_TEST_DATA");
  std::string path = std::string(copy != nullptr && *copy != '\0' ? copy : TUNARO_TEST_DATA) + "/" + name;
#ifdef _WIN32
  if (path.front() == '/') path = "Z:" + path;
#endif
  return path;
}

}  // namespace testing_support
