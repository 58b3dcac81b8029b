# The two commands that do all the set-up: `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
FUZZ_SECONDS ?= 20
FUZZ_JOBS ?= 6
# A fixed seed keeps the test run repeatable; 0 lets each run pick its own.
FUZZ_SEED ?= 1

.PHONY: all deps run build test fuzz bench clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKZ_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	build/release/app/plenmark3

# Fuzzing runs first so that CTest's summary is the last thing printed.
test: deps fuzz
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)
	ctest --test-dir build/asan --output-on-failure -j $(JOBS)

fuzz: deps
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_SEED=$(FUZZ_SEED) scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

bench: deps
	scripts/install-bench-deps build/bench
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKZ_TESTS=OFF -DKZ_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf build
