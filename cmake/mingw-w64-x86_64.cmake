# 64-bit Windows with Debian's mingw-w64 (the posix threads variant, which std::thread
# and std::mutex need). Everything links statically, so a program needs no DLL beyond
# Windows' own.
#
# Libraries cross-built for this toolchain (TagLib, GoogleTest) live in one prefix,
# TUNARO_WIN_DEPS: by default the one scripts/windows-deps fills in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects re-read this file in their own folder: hand the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TUNARO_WIN_DEPS)

if(NOT TUNARO_WIN_DEPS)
  set(TUNARO_WIN_DEPS "${CMAKE_BINARY_DIR}/deps/prefix")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${TUNARO_WIN_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
