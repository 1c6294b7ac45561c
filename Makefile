# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The commands a new user types. Each one installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

# Any sanitizer report fails the test that caused it. The suppressions cover
# only leaks inside system libraries; each says why.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

.PHONY: all deps build run test asan bench package install format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/tervalo

# Every test on the normal build, then again under the sanitizers, with the
# fuzzers.
test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory asan

# The tests on a clang build with AddressSanitizer, LeakSanitizer and UBSan,
# plus a bounded run of each libFuzzer target.
asan: deps
	@cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTERVALO_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTERVALO_BUILD_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS)
	bench/run build-release

# A Debian package of the normal build, written to build/.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

install: build
	cmake --install $(BUILD_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release
