# Set-up and build entry points; everything else is CMake.
JOBS ?= $(shell nproc)
BUILD ?= build
CHECK_BUILD ?= build-check

.PHONY: all build test check bench run clean

all: build

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

$(CHECK_BUILD)/build.ninja:
	cmake -S . -B $(CHECK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVL_SANITIZE=ON $(CMAKE_ARGS)

check: $(CHECK_BUILD)/build.ninja
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(CHECK_BUILD) -j $(JOBS) --output-on-failure --timeout 600

# The benchmarks (Google Benchmark, when installed): built with the rest, each run once.
bench: build
	@for b in $(BUILD)/benchmarks/*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The program's windows are X windows only with a display; headless they could not be seen.
run: build
	@if [ -z "$$DISPLAY" ] && [ "$$VL_PRESENTER" != "x11" ]; then \
	  echo "make run needs a display: run it from a desktop session, or start one with"; \
	  echo "  Xvfb :1 & DISPLAY=:1 make run"; \
	  exit 1; \
	fi
	cd $(BUILD)/prog && ./WINVL32.EXE

clean:
	rm -rf $(BUILD) $(CHECK_BUILD)
