# `make run` starts the questionnaire here, `make test` runs every test; `make bench`
# runs the benchmarks.
BUILD_DIR ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test clean bench

all: build

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/orva3

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# Benchmarks (Google Benchmark): builds, then runs orva3_bench; BENCH_ARGS passes options,
# e.g. BENCH_ARGS=--benchmark_filter=Report. Not part of `make test`.
bench: build
	@test -x $(BUILD_DIR)/orva3_bench || { echo "orva3_bench was not built: install libbenchmark-dev and reconfigure" >&2; exit 1; }
	$(BUILD_DIR)/orva3_bench $(BENCH_ARGS)
