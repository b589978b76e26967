# Thin front end over CMake: `make run` builds and starts the calculator,
# `make test` builds and runs every test.
BUILD_DIR    ?= build
SANITIZE_DIR ?= build/sanitize
BUILD_TYPE   ?= RelWithDebInfo
JOBS         ?= $(shell nproc)
PREFIX       ?= /usr/local

.PHONY: all deps configure build run test test-sanitize bench install package clean

# Configures build folder $(1) with options $(2): quiet when it works, and cmake's whole
# output when it does not, so that the reason shows.
configure_quietly = out=$$(cmake -S . -B $(1) $(2) 2>&1) || { printf '%s\n' "$$out" >&2; exit 1; }

all: build

deps:
	@bash scripts/install-deps.sh

# The main build folder, configured without installing anything.
configure_build = $(call configure_quietly,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE))

configure: deps
	@$(configure_build)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the calculator is built before it starts, not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target kalpore2
	@$(BUILD_DIR)/bin/kalpore2

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@$(call configure_quietly,$(SANITIZE_DIR),-DCMAKE_BUILD_TYPE=Debug -DKALPORE2_SANITIZE=ON)
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/leak_suppressions.txt \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Benchmarks run from an optimised build of their own.
bench: deps
	@$(call configure_quietly,$(BUILD_DIR)/release,-DCMAKE_BUILD_TYPE=Release -DKALPORE2_TESTS=OFF)
	@cmake --build $(BUILD_DIR)/release -j $(JOBS)
	@$(BUILD_DIR)/release/bin/engine_bench
	@$(BUILD_DIR)/release/bin/terminal_bench
	@$(BUILD_DIR)/release/bin/batch_bench
	@$(BUILD_DIR)/release/bin/methods_bench
	@$(BUILD_DIR)/release/bin/terrain_bench
	@$(BUILD_DIR)/release/bin/elevation_bench
	@PYTHONPATH=$(BUILD_DIR)/release/python /usr/bin/python3 bench/python_bench.py \
	  --loop $(BUILD_DIR)/release/bin/compute_loop

clean:
	@rm -rf $(BUILD_DIR)

# Installs under PREFIX: bin/kalpore2 and its manual page; the library libkalpore2, its
# headers (include/kalpore2), its CMake package and pkg-config file; the Python module in
# lib/python3.X/dist-packages, where Debian's python3 finds it under /usr and /usr/local
# (under another prefix, put that folder on PYTHONPATH). It builds only what it installs,
# and installs no packages (it is often run as root): where one is missing, CMake stops
# and names it.
install:
	@$(configure_build)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target kalpore2_installed
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of the calculator, in build/.
package: deps
	@$(call configure_quietly,$(BUILD_DIR)/package,-DCMAKE_BUILD_TYPE=Release -DKALPORE2_TESTS=OFF -DKALPORE2_BENCHMARKS=OFF)
	@cmake --build $(BUILD_DIR)/package -j $(JOBS)
	@cd $(BUILD_DIR)/package && cpack -G DEB
