# ORVEL: `make run` installs what is missing, builds and starts the player;
# `make test` installs, builds with sanitizers, starts the test services and runs every test.

JOBS       ?= $(shell nproc)
BUILD      ?= build
TEST_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_TIME  ?= 60
MUTANT_TIME ?= 600
MUTANT_JOBS ?= 3
MUTANT_FORKS ?= 2

SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps build run test test-build fuzz fuzz-build fuzz-mutants bench clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target orvel

run: build
	$(BUILD)/orvel

test-build: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DORVEL_FUZZ=ON -DORVEL_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

# Each fuzz target runs for FUZZ_TIME seconds on a fresh corpus folder that starts as a copy of
# its seeds (tests/fuzz/corpus/<target>/), with its dictionary (tests/fuzz/dict/).
fuzz: fuzz-build
	@tools/run-fuzzers.sh $(FUZZ_BUILD)/fuzz $(FUZZ_TIME)

# Planted faults (tests/fuzz/mutants/*.patch), each applied alone to a scratch copy of the tree:
# the user-actions fuzz target must find every one within MUTANT_TIME seconds. Not part of
# `make test` (it takes a while); MUTANT_JOBS faults are built and run at once, each fuzzed by
# MUTANT_FORKS processes; MUTANTS="name ..." runs only those faults.
fuzz-mutants: deps
	@tools/run-fuzz-mutants.sh -j $(MUTANT_JOBS) -f $(MUTANT_FORKS) -t $(MUTANT_TIME) $(MUTANTS)

# A test is run a second time only when its first run failed, and fails when both do: the
# device and Xvfb tests talk to real servers (sound server, X server, window timing) on a
# machine that the parallel run loads fully.
test: test-build fuzz-build
	@$(SANITIZER_ENV) tools/run-fuzzers.sh $(FUZZ_BUILD)/fuzz 10
	@$(SANITIZER_ENV) tools/test-services.sh \
	  ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS) --repeat until-pass:2

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_TESTS=OFF -DORVEL_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_all
	@tools/test-services.sh tools/run-benchmarks.sh $(BENCH_BUILD)/bench

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
