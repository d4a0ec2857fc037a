# Thin wrapper over CMake: `make` builds the game, `make play` starts it, `make test` tests it,
# `make bench` measures it.
JOBS ?= $(shell nproc)
RELEASE := build/release
CHECKED := build/asan
BENCH := build/bench
PREFIX ?= /usr/local

.PHONY: all play test bench deps clean

all: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target pocketchanger

play: all
	./$(RELEASE)/pocketchanger

# Built with AddressSanitizer and UndefinedBehaviorSanitizer; every test runs through ctest.
test: deps
	cmake -S . -B $(CHECKED) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	      -DPOCKET_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(CHECKED) -j $(JOBS)
	cd $(CHECKED) && ctest --output-on-failure -j $(JOBS)

# A release build with the benchmarks: the hot paths, then the real binary in a pty.
bench: deps
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPOCKET_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS) --target pocket_micro_bench pocket_term_bench
	./$(BENCH)/bench/pocket_micro_bench --benchmark_min_time=0.2
	./$(BENCH)/bench/pocket_term_bench ./$(BENCH)/pocketchanger ./$(BENCH)/bench/pocket_echo_peer

deps:
	@scripts/install-deps

clean:
	rm -rf build
