# Set-up and everyday commands. `make run` and `make test` install what is
# missing, build, and then start the application or run every test.

BUILD_DIR ?= build
BENCH_DIR ?= build-bench
FUZZ_DIR  ?= build-fuzz
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench fuzz clean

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
test: build
	@cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1600x1000x24" \
	    ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $$(find $(BENCH_DIR)/bench -type f -name 'bench_*' -perm -u+x | sort); do \
	    echo "== $$b"; $$b; done

fuzz: deps
	@cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang \
	    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@echo "Fuzz targets are in $(FUZZ_DIR); see fuzz/README.md to run them."

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(FUZZ_DIR)
