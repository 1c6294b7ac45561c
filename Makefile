# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The commands a new user types. Each one installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# make install and make uninstall; make install PREFIX=~/.local needs no root.
PREFIX ?= /usr/local
INSTALL_MANIFEST ?= $(BUILD_DIR)/installed-files.txt
# Where make package puts the .deb files.
PACKAGE_DIR ?= build-deb
# Where make windows and make windows-package build.
WINDOWS_BUILD_DIR ?= build-windows

# Any sanitizer report fails the test that caused it. The suppressions cover
# only leaks inside system libraries; each says why.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

DEPS_GROUPS = deps-run deps-test deps-bench deps-package deps-icons deps-windows

.PHONY: all deps $(DEPS_GROUPS) program build run test asan bench package install \
	install-built uninstall icons format clean windows windows-package windows-tests

all: build

# Every package make run, make test, make bench and make package need.
deps:
	@scripts/install-deps

# One group of them: deps-run, deps-test, deps-bench, deps-package, deps-icons,
# deps-windows.
$(DEPS_GROUPS):
	@scripts/install-deps $(@:deps-%=%)

# The program alone: no tests, no benchmarks, none of their tool chain.
program: deps-run
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTERVALO_BUILD_TESTS=OFF -DTERVALO_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tervalo

# The program with its tests; the benchmarks build only for make bench.
build: deps-run deps-test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTERVALO_BUILD_TESTS=ON -DTERVALO_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: program
	$(BUILD_DIR)/src/linux/tervalo

# The 32-bit Windows program, cross-built: $(WINDOWS_BUILD_DIR)/tervalo.exe.
windows: deps-windows
	@cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
		-DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target tervalo

# For Windows users: $(WINDOWS_BUILD_DIR)/tervalo-<version>-windows.zip and the
# installer $(WINDOWS_BUILD_DIR)/tervalo-<version>-setup.exe, both reproducible.
windows-package: windows
	@scripts/build-windows-package $(WINDOWS_BUILD_DIR) \
		$$(sed -n 's/^#define TERVALO_VERSION "\(.*\)"/\1/p' $(WINDOWS_BUILD_DIR)/src/version.h)

# The Windows program with the core's unit tests and the test driver, all
# cross-built, for the Linux build's tests to run under Wine.
windows-tests: deps-windows
	@cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
		-DCMAKE_BUILD_TYPE=Release -DTERVALO_BUILD_TESTS=ON >/dev/null
	@cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# Every test on the normal build, then again under the sanitizers, with the
# fuzzers. Each half ends with the reasons of the tests it skipped.
test: deps-package build windows-tests windows-package
	@rc=0; ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) || rc=$$?; \
		scripts/show-skips $(BUILD_DIR); exit $$rc
	@rc=0; $(MAKE) --no-print-directory asan || rc=$$?; scripts/show-skips build-asan; exit $$rc

# The tests on a clang build with AddressSanitizer, LeakSanitizer and UBSan,
# plus a bounded run of each libFuzzer target.
asan: deps-run deps-test
	@cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTERVALO_SANITIZE=ON \
		-DTERVALO_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: deps-run deps-bench
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTERVALO_BUILD_TESTS=OFF \
		-DTERVALO_BUILD_BENCH=ON >/dev/null
	@cmake --build build-release -j $(JOBS)
	bench/run build-release

# The Debian package, built by dpkg-buildpackage from a copy of the tree:
# $(PACKAGE_DIR)/tervalo_<version>_<architecture>.deb and its -dbgsym.
package: deps-package
	@scripts/build-deb $(PACKAGE_DIR)

# The program, stripped, with its desktop entry, icons, metadata and manual
# page, under PREFIX; the list of what went where is kept for make uninstall.
install: program
	@$(MAKE) --no-print-directory install-built

install-built:
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip
	@cp $(BUILD_DIR)/install_manifest.txt $(INSTALL_MANIFEST)

# Removes the files the last make install placed, and nothing else.
uninstall:
	@scripts/uninstall $(INSTALL_MANIFEST)

# Redraws the committed PNG icons from their SVG sources.
icons: deps-icons
	for size in 22 24; do rsvg-convert -w $$size -h $$size resources/icons/tervalo-small.svg \
		-o resources/icons/tervalo-$$size.png; done
	for size in 32 48 64 128 256; do rsvg-convert -w $$size -h $$size resources/icons/tervalo.svg \
		-o resources/icons/tervalo-$$size.png; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release $(WINDOWS_BUILD_DIR) $(PACKAGE_DIR)
