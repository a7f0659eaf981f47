# Everything goes through CMake; these targets are the front door.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
CMAKE_FLAGS ?=
FUZZ    ?= build-fuzz
WIN     ?= build-win
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

.PHONY: all bootstrap build check test test-plain test-deb test-asan test-windows windows windows-configure deb run bench fuzz stress clean

all: build

# Only what the targets below need: `make run` installs no test tools, Wine or NSIS.
bootstrap:
	@scripts/bootstrap test

build: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNARO_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

test: test-plain test-deb test-asan test-windows

# The inner loop: the plain build and its tests only.
check: test-plain

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The Debian package of $(BUILD): its files, dependencies and lintian's verdict, then the
# command installed from it runs the three-tune album (scripts/deb-test).
test-deb: build deb
	scripts/deb-test $(BUILD)

# build/deb/tunaro_<version>_<arch>.deb, for the Debian release this runs on: only what goes
# into the package is built (a new build folder gets no tests).
deb:
	@scripts/bootstrap deb
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNARO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target tunaro tunaro_window tunaro_icons tunaro_docs
	rm -f $(BUILD)/deb/*.deb
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/deb/*.deb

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
test-windows: build windows-configure
	cmake --build $(WIN) -j$(JOBS) --target tunaro_tests tunaro_window_tests tunaro_install_tests tunaro run_in_folders
	ctest --test-dir $(WIN) --output-on-failure
	tests/crosscheck/same-album $(BUILD)/tunaro $(WIN)

# The Windows program, its installer and a portable zip: $(WIN)/dist/tunaro-VERSION-setup.exe
# and $(WIN)/dist/tunaro-VERSION-portable.zip (scripts/bootstrap installs nsis).
windows: windows-configure
	cmake --build $(WIN) -j$(JOBS) --target tunaro_dist
	@ls -l $(WIN)/dist/tunaro-*-setup.exe $(WIN)/dist/tunaro-*-portable.zip

# The Windows build folder, configured for the cross compiler (mingw-w64, Wine and NSIS
# installed only here).
windows-configure:
	@scripts/bootstrap windows
	JOBS=$(JOBS) cmake -S . -B $(WIN) --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo

# libFuzzer needs clang: its own build folder, each target run FUZZ_SECONDS on a copy of
# its seed corpus (FUZZ_TARGETS="to_hankaku ..." to run only some).
fuzz: bootstrap
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTUNARO_FUZZ=ON -DTUNARO_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ) -j$(JOBS) --target fuzz_targets
	fuzz/run $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The program and its window only, with only what they need installed. A build folder
# that is there already is used as it is, tests and all; a new one gets no tests.
run:
	@scripts/bootstrap run
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNARO_TESTS=OFF $(CMAKE_FLAGS)
	@cmake --build $(BUILD) -j$(JOBS) --target tunaro tunaro_window
	@scripts/run-window $(BUILD)/tunaro

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(WIN) build-bench

BENCH_REPS ?= 5
# e.g. BENCH_FLAGS="--no-others --before /path/to/old/tunaro"
BENCH_FLAGS ?=
STRESS_KILLS ?= 500
ALBUM_KILLS ?= 200
POWER_TRIES ?= 50
STRESS_TRIES ?= 100
stress: build
	$(BUILD)/stress/killed_writes --kills $(STRESS_KILLS)
	$(BUILD)/stress/killed_writes --kills $(STRESS_KILLS) --worker-thread
	stress/on-image btrfs $(BUILD)/stress/killed_writes --kills $(STRESS_KILLS)
	$(BUILD)/stress/killed_albums --kills $(ALBUM_KILLS)
	stress/on-image btrfs $(BUILD)/stress/killed_albums --kills $(ALBUM_KILLS)
	IMAGE_SIZE=400M stress/on-image xfs $(BUILD)/stress/killed_albums --kills $(ALBUM_KILLS)
	$(BUILD)/stress/power_loss ext4 --tries $(POWER_TRIES)
	$(BUILD)/stress/power_loss xfs --tries $(POWER_TRIES)
	$(BUILD)/stress/concurrent_writes --tries $(STRESS_TRIES)
	$(BUILD)/stress/others_on_fuse --tries $(STRESS_TRIES)
	$(BUILD)/stress/sparse_memory

bench: bootstrap
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTUNARO_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j$(JOBS) --target write_command_bench functions_bench
	build-bench/bench/functions_bench
	TMPDIR=$(CURDIR)/build-bench build-bench/bench/write_command_bench --reps $(BENCH_REPS) --label ext4 $(BENCH_FLAGS)
	IMAGE_SIZE=3G stress/on-image btrfs build-bench/bench/write_command_bench --reps $(BENCH_REPS) --shares --label btrfs $(BENCH_FLAGS)
	IMAGE_SIZE=3G stress/on-image xfs build-bench/bench/write_command_bench --reps $(BENCH_REPS) --shares --label xfs $(BENCH_FLAGS)
