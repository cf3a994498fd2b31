# Set-up and everyday commands. `make run` and `make test` install what is
# missing, build, and then start the application or run every test.

BUILD_DIR ?= build
BENCH_DIR ?= build-bench
FUZZ_DIR  ?= build-fuzz
SANITIZE_DIR ?= build-sanitize
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test kept sanitize bench fuzz clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/src/main/quorvia ]; then \
	    $(BUILD_DIR)/src/main/quorvia $(ARGS); \
	else \
	    echo "Everything is built; the application itself is not built yet."; \
	fi

# GUI tests need a display: the whole run goes under one virtual X server.
# Each test ends its program when it outlasts its time limit (20 minutes);
# an entry that still hangs (its display's start or end) fails at 40.
test: build
	@cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1600x1000x24" \
	    ctest --output-on-failure --timeout 2400 -j $(JOBS)

# Rewrites the kept outputs (tests/kept/files) from this build: what every
# input becomes through every import, export, import of that export and
# Schedule Now. Commit the change with the change of behaviour that made
# it, and say why.
kept: build
	@cd $(BUILD_DIR) && QV_KEPT_WRITE=1 GLOG_minloglevel=1 ./tests/kept/test_kept --gtest_brief=1

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own (not part of CI). Any report fails the test
# that made it; leaks are checked too, except inside the system libraries
# listed in scripts/lsan-suppressions.txt.
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1

sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
	    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" $(CMAKE_ARGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    QV_TEST_TIME_LIMIT=3600 \
	    xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure --timeout 7200 -j $(JOBS)

# The window benchmarks (printing, the mouse, the project view) need a
# display: every benchmark runs under one virtual X server, as `make test`
# runs the window tests; one that fails does not stop the others.
bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@xvfb-run -a -s "-screen 0 1600x1000x24" sh -c ' \
	    status=0; \
	    for b in $$(find $(BENCH_DIR)/bench -type f -name "bench_*" -perm -u+x | sort); do \
	        echo "== $$b"; $$b || status=1; done; \
	    exit $$status'

# Every fuzz target built with clang, libFuzzer and the sanitizers, then
# run FUZZ_SECONDS each, FUZZ_JOBS at once (FUZZ_SECONDS=0 only builds).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)

fuzz: deps
	@cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang \
	    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target \
	    $$(awk '{ n = split($$1, p, "/"); print p[n] }' $(FUZZ_DIR)/targets.txt)
	@if [ "$(FUZZ_SECONDS)" != 0 ]; then \
	    fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS); fi

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(FUZZ_DIR) $(SANITIZE_DIR)
