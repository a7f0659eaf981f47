#pragma once
// What fuzz targets share: an invariant check that reports like a crash, and marking
// memory that the code under test must not touch.

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TUNARO_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUNARO_FUZZ_ASAN 1
#endif
#endif

#ifdef TUNARO_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

// A broken invariant aborts: libFuzzer keeps the input as a crash artifact, and the
// corpus driver fails its test with the file named.
#define FUZZ_CHECK(condition)                                                                   \
  do {                                                                                          \
    if (!(condition)) {                                                                         \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                             \
    }                                                                                           \
  } while (0)

namespace fuzz {

// Any read or write of [data, data + size) is reported, where AddressSanitizer runs.
inline void forbid(const void* data, std::size_t size) {
#ifdef TUNARO_FUZZ_ASAN
  ASAN_POISON_MEMORY_REGION(data, size);
#else
  (void)data;
  (void)size;
#endif
}

inline void allow(const void* data, std::size_t size) {
#ifdef TUNARO_FUZZ_ASAN
  ASAN_UNPOISON_MEMORY_REGION(data, size);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace fuzz
