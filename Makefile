# A thin front door over CMake: `make run` builds the program alone and starts it as users get
# it (release); `make` builds everything of a preset, tests and tools included; `make unit` is
# the quick loop (the offscreen unit tests); `make test` runs the whole suite twice: the debug
# build with warnings as errors, then the sanitizer build, which is also re-branded to other web
# sites; then it builds only the fuzz targets (clang, libFuzzer) and fuzzes each for a bounded
# time. `make test-busy` runs the display tests with the processors kept busy beside them.
# Each of run, test, test-busy, bench and package first installs what it needs and is missing
# (tools/install-deps.sh, one tier each); `make deps TIERS="test bench"` installs tiers alone.
# PRESET picks the preset of CMakePresets.json that `make` and `make build` use.
PRESET ?= debug
TEST_PRESETS ?= debug asan fuzz
BUILD_DIR_debug   := build
BUILD_DIR_release := build-release
BUILD_DIR_asan    := build-asan
BUILD_DIR_fuzz    := build-fuzz
BUILD_DIR := $(BUILD_DIR_$(PRESET))

.PHONY: all deps deps-run deps-test deps-bench deps-package configure build run unit test test-debian13 test-busy package bench clean

all: build

TIERS ?= run
deps:
	bash tools/install-deps.sh $(TIERS)

deps-run deps-test deps-bench deps-package:
	bash tools/install-deps.sh $(@:deps-%=%)

# Configures a preset's build folder once; later builds re-run CMake by themselves.
$(BUILD_DIR)/build.ninja: CMakePresets.json
	cmake --preset $(PRESET)

configure: $(BUILD_DIR)/build.ninja

build: configure
	cmake --build --preset $(PRESET)

# Only the program: none of the tests, tools and benchmarks a full build makes.
run: deps-run
	$(MAKE) --no-print-directory PRESET=release configure
	cmake --build --preset release --target quenlith
	./$(BUILD_DIR_release)/quenlith

# The tests that need no display, package or fuzzer: seconds once the preset is built.
unit: build
	ctest --preset $(PRESET) -L unit

test: deps-test
	@set -e; for preset in $(TEST_PRESETS); do \
	  echo "== $$preset =="; \
	  $(MAKE) --no-print-directory PRESET=$$preset build; \
	  ctest --preset $$preset; \
	done

# The README's set-up and the debug suite, display and screen reader tests included, on
# Debian 13 in a root made with debootstrap and kept outside the clone (tools/debian13/test.sh).
test-debian13: deps-test
	bash tools/debian13/test.sh

# The display tests beside `stress-ng --cpu 4` (twice as many busy workers as a 2-core machine
# has cores), as on a loaded CI runner: a test that only passes on a quiet machine fails here.
BUSY_PRESET ?= debug
test-busy: deps-test
	$(MAKE) --no-print-directory PRESET=$(BUSY_PRESET) build
	@stress-ng --cpu 4 --timeout 2h --quiet & busy=$$!; \
	  ctest --preset $(BUSY_PRESET) -L display; result=$$?; \
	  kill $$busy; wait $$busy; exit $$result

# The Debian package, built by Debian's own tools (debian/), left in build-release/.
package: deps-package
	bash tools/build-package.sh $(BUILD_DIR_release)

# Benchmarks of the release build; tools/bench/run.sh says what they measure.
bench: deps-bench
	$(MAKE) PRESET=release build
	bash tools/bench/run.sh $(BUILD_DIR_release)

clean:
	rm -rf build build-release build-asan build-fuzz
