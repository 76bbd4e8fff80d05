# A thin front door over CMake: `make` builds, `make run` builds and starts the program as
# users get it (release), `make test` runs the whole suite twice: the debug build with
# warnings as errors, then the sanitizer build, which is also re-branded to other web sites;
# then it builds only the fuzz targets (clang, libFuzzer) and fuzzes each for a bounded time.
# PRESET picks the preset of CMakePresets.json that `make` and `make build` use.
PRESET ?= debug
TEST_PRESETS ?= debug asan fuzz
BUILD_DIR_debug   := build
BUILD_DIR_release := build-release
BUILD_DIR_asan    := build-asan
BUILD_DIR_fuzz    := build-fuzz
BUILD_DIR := $(BUILD_DIR_$(PRESET))

.PHONY: all deps configure build run test package bench clean

all: build

deps:
	bash tools/install-deps.sh

# Configures a preset's build folder once; later builds re-run CMake by themselves.
$(BUILD_DIR)/build.ninja: CMakePresets.json
	cmake --preset $(PRESET)

configure: $(BUILD_DIR)/build.ninja

build: configure
	cmake --build --preset $(PRESET)

run: deps
	$(MAKE) PRESET=release build
	./$(BUILD_DIR_release)/quenlith

test: deps
	@set -e; for preset in $(TEST_PRESETS); do \
	  echo "== $$preset =="; \
	  $(MAKE) --no-print-directory PRESET=$$preset build; \
	  ctest --preset $$preset; \
	done

# The Debian package, built by Debian's own tools (debian/), left in build-release/.
package: deps
	bash tools/build-package.sh $(BUILD_DIR_release)

# Benchmarks of the release build; tools/bench/run.sh says what they measure.
bench:
	$(MAKE) PRESET=release build
	bash tools/bench/run.sh $(BUILD_DIR_release)

clean:
	rm -rf build build-release build-asan build-fuzz
