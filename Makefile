# Everything goes through CMake; these targets are the front door.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
CMAKE_FLAGS ?=
FUZZ    ?= build-fuzz
WIN     ?= build-win
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

.PHONY: all bootstrap build test test-plain test-asan test-windows windows run bench fuzz stress clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

test: test-plain test-asan test-windows

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: bootstrap
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTUNARO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j$(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS)

# Windows: cross-built with mingw-w64 (TagLib and GoogleTest built from Debian's sources
# into $(WIN)/deps on the first run), the test binaries run under Wine in code pages 932
# and 1252 (scripts/wine-test); the installer test builds what `make windows` ships and
# reads the album it wrote back on Linux (scripts/install-test). Then an album written by
# tunaro.exe under Wine must be, name for name and byte for byte, what the Linux build's
# tunaro writes: a step here rather than a test of either build, as only this file knows
# both build folders.
test-windows: bootstrap build
	JOBS=$(JOBS) cmake -S . -B $(WIN) --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(WIN) -j$(JOBS) --target tunaro_tests tunaro_window_tests tunaro_install_tests tunaro run_in_folders
	ctest --test-dir $(WIN) --output-on-failure
	tests/crosscheck/same-album $(BUILD)/tunaro $(WIN)

# The Windows program, its installer and a portable zip: $(WIN)/dist/tunaro-1.00-setup.exe
# and $(WIN)/dist/tunaro-1.00-portable.zip (scripts/bootstrap installs nsis).
windows: bootstrap
	JOBS=$(JOBS) cmake -S . -B $(WIN) --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(WIN) -j$(JOBS) --target tunaro_dist
	@ls -l $(WIN)/dist/tunaro-1.00-setup.exe $(WIN)/dist/tunaro-1.00-portable.zip

# libFuzzer needs clang: its own build folder, each target run FUZZ_SECONDS on a copy of
# its seed corpus (FUZZ_TARGETS="to_hankaku ..." to run only some).
fuzz: bootstrap
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTUNARO_FUZZ=ON -DTUNARO_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ) -j$(JOBS) --target fuzz_targets
	fuzz/run $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

run: build
	@scripts/run-window $(BUILD)/tunaro

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(WIN) build-bench

BENCH_REPS ?= 3
STRESS_KILLS ?= 500
STRESS_TRIES ?= 100
stress: build
	$(BUILD)/stress/killed_writes --kills $(STRESS_KILLS)
	stress/on-image btrfs $(BUILD)/stress/killed_writes --kills $(STRESS_KILLS)
	$(BUILD)/stress/concurrent_writes --tries $(STRESS_TRIES)
	$(BUILD)/stress/others_on_fuse --tries $(STRESS_TRIES)
	$(BUILD)/stress/sparse_memory

bench: bootstrap
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTUNARO_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j$(JOBS) --target write_command_bench functions_bench
	build-bench/bench/functions_bench
	TMPDIR=$(CURDIR)/build-bench build-bench/bench/write_command_bench --reps $(BENCH_REPS) --label ext4
	IMAGE_SIZE=2G stress/on-image btrfs build-bench/bench/write_command_bench --reps $(BENCH_REPS) --grow-only --label btrfs
	IMAGE_SIZE=2G stress/on-image xfs build-bench/bench/write_command_bench --reps $(BENCH_REPS) --grow-only --label xfs
