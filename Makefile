# A thin front door over CMake: `make` builds, `make run` starts the program,
# `make test` runs the whole suite. PRESET picks a preset of CMakePresets.json.
PRESET ?= debug
BUILD_DIR_debug   := build
BUILD_DIR_release := build-release
BUILD_DIR_asan    := build-asan
BUILD_DIR := $(BUILD_DIR_$(PRESET))

.PHONY: all deps configure build run test bench clean

all: build

deps:
	bash tools/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake --preset $(PRESET)

configure: $(BUILD_DIR)/build.ninja

build: configure
	cmake --build --preset $(PRESET)

run: deps
	$(MAKE) build
	./$(BUILD_DIR)/quenlith

test: deps
	$(MAKE) build
	ctest --preset $(PRESET)

bench: build
	./$(BUILD_DIR)/tools/bench/bench_windows

clean:
	rm -rf build build-release build-asan
