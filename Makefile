# Entry points: `make run` builds and starts the program, `make test`
# builds and runs the test suite, `make bench` builds the benchmarks in
# Release and runs them (see tools/bench.sh: BENCH_FILTER picks some by
# regular expression, BENCH_OBJECTS sizes the drawing).
# All three install missing Debian packages first.
# `make fuzz` fuzzes every reader of outside data (see tools/fuzz.sh).
JOBS := $(shell nproc)
FUZZ_TIME ?= 600
FUZZ_JOBS ?= $(JOBS)

.PHONY: run test bench fuzz

run:
	@tools/install-deps.sh
	@cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_TESTS=OFF >/dev/null
	@cmake --build build/run -j $(JOBS)
	@# A first start gets the settings of a new installation; later starts keep the user's.
	@[ -f build/run/bin/VEXACAD.INI ] || cp app/VEXACAD.INI build/run/bin/VEXACAD.INI
	@build/run/bin/vexacad

test:
	@tools/install-deps.sh
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXA_SANITIZE=ON -DVEXA_BENCH=ON -DVEXA_WERROR=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench:
	@tools/install-deps.sh
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_TESTS=OFF -DVEXA_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS) --target vexa_bench
	@tools/bench.sh

# FUZZ_TIME seconds per harness on FUZZ_JOBS cores; FUZZ_HARNESSES picks some.
fuzz:
	@FUZZ_TIME=$(FUZZ_TIME) FUZZ_JOBS=$(FUZZ_JOBS) tools/fuzz.sh
