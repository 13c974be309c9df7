# `make run` builds the program (with its mail module) and starts the questionnaire here,
# `make test` builds everything else too and runs every test; each first installs the
# Debian packages it needs when any is missing (.ci/install-deps); `make bench` runs the
# benchmarks; `make windows` cross-builds orva3.exe; `make dist` writes the packages for
# both systems into dist/.
BUILD_DIR         ?= build
WINDOWS_BUILD_DIR ?= build-windows
JOBS              ?= $(shell nproc 2>/dev/null || echo 2)
# The build runs as if typed at the shell: a make started from a make prints "Entering
# directory" around everything it does, and CMake's own makefiles nest several deep.
CMAKE_BUILD = env -u MAKELEVEL -u MAKEFLAGS -u MFLAGS cmake --build $(BUILD_DIR) -j $(JOBS)

.PHONY: all build program run test clean bench windows dist

all: build

# The tests cross-build for Windows into the same folder as `make windows`.
$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
	    -DORVA3_WINDOWS_BUILD_DIR=$(abspath $(WINDOWS_BUILD_DIR))

build: $(BUILD_DIR)/CMakeCache.txt
	@$(CMAKE_BUILD)

# The program and its mail module: running it needs none of the tests.
program: $(BUILD_DIR)/CMakeCache.txt
	@$(CMAKE_BUILD) --target orva3

# Ctrl-C ends the program with status 130 after its goodbye; make adds nothing to that.
run:
	@bash .ci/install-deps program
	@$(MAKE) --no-print-directory program
	@$(BUILD_DIR)/orva3 || [ $$? -eq 130 ]

test:
	@bash .ci/install-deps
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_BUILD_DIR) dist

# Benchmarks (Google Benchmark): builds, then runs orva3_bench; BENCH_ARGS passes options,
# e.g. BENCH_ARGS=--benchmark_filter=Report. Not part of `make test`.
bench: build
	@test -x $(BUILD_DIR)/orva3_bench || { echo "orva3_bench was not built: install libbenchmark-dev and reconfigure" >&2; exit 1; }
	$(BUILD_DIR)/orva3_bench $(BENCH_ARGS)

# orva3.exe for 64-bit Windows, cross-built with Debian's MinGW-w64 and linked statically.
$(WINDOWS_BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

windows: $(WINDOWS_BUILD_DIR)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD_DIR) --target orva3 -j $(JOBS)

# The .deb, the Linux archive and the Windows zip (packaging/dist.sh).
dist: build windows
	bash packaging/dist.sh $(BUILD_DIR) $(WINDOWS_BUILD_DIR) dist
