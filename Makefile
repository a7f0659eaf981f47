# Everything goes through CMake; these targets are the front door.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
CMAKE_FLAGS ?=

.PHONY: all bootstrap build test test-plain test-asan run bench fuzz stress clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

test: test-plain test-asan

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: bootstrap
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTUNARO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j$(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS)

run: build
	@scripts/run-window $(BUILD)/tunaro

clean:
	rm -rf $(BUILD) $(ASAN) build-fuzz build-bench

STRESS_KILLS ?= 500
stress: build
	$(BUILD)/stress/killed_writes --kills $(STRESS_KILLS)

bench: bootstrap
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTUNARO_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j$(JOBS) --target write_command_bench
	build-bench/bench/write_command_bench
