# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The commands a new user types. Each one installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# make install and make uninstall; make install PREFIX=~/.local needs no root.
PREFIX ?= /usr/local
# The list of what make install placed lives with the files, one per prefix,
# so that neither make clean nor an install elsewhere loses it.
INSTALL_MANIFEST ?= $(PREFIX)/share/tervalo/installed-files.txt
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
# The install groups each command needs, installed in one go before it starts.
RUN_GROUPS = run
TEST_GROUPS = run test package windows
BENCH_GROUPS = run bench
PACKAGE_GROUPS = package
WINDOWS_GROUPS = windows

# No "Entering directory" lines from make, nor from the makes below it.
MAKEFLAGS += --no-print-directory
export MAKEFLAGS

.PHONY: all deps $(DEPS_GROUPS) program build run test asan bench package install \
	install-prefix install-built uninstall icons format clean clean-room windows windows-package \
	windows-tests

all: build

# Every package make run, make test, make bench and make package need.
deps:
	@scripts/install-deps

# One group of them: deps-run, deps-test, deps-bench, deps-package, deps-icons,
# deps-windows.
$(DEPS_GROUPS):
	@scripts/install-deps $(@:deps-%=%)

# The program alone: no tests, no benchmarks, none of their tool chain.
program:
	@scripts/install-deps $(RUN_GROUPS)
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTERVALO_BUILD_TESTS=OFF -DTERVALO_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tervalo

# The program with its tests; the benchmarks build only for make bench.
build:
	@scripts/install-deps run test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTERVALO_BUILD_TESTS=ON -DTERVALO_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: program
	$(BUILD_DIR)/src/linux/tervalo

# The 32-bit Windows program, cross-built: $(WINDOWS_BUILD_DIR)/tervalo.exe.
windows:
	@scripts/install-deps $(WINDOWS_GROUPS)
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
windows-tests:
	@scripts/install-deps $(WINDOWS_GROUPS)
	@cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
		-DCMAKE_BUILD_TYPE=Release -DTERVALO_BUILD_TESTS=ON >/dev/null
	@cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# Every test on the normal build, then again under the sanitizers, with the
# fuzzers, the second half also after a failure in the first, so that one run
# shows every failure. Each half ends with the reasons of the tests it skipped.
test:
	@scripts/install-deps $(TEST_GROUPS)
	@$(MAKE) build
	@$(MAKE) windows-tests
	@$(MAKE) windows-package
	@rc=0; ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) || rc=$$?; \
		scripts/show-skips $(BUILD_DIR); \
		asan=0; $(MAKE) asan || asan=$$?; scripts/show-skips build-asan; \
		[ $$rc -eq 0 ] && [ $$asan -eq 0 ]

# The tests on a clang build with AddressSanitizer, LeakSanitizer and UBSan,
# plus a bounded run of each libFuzzer target.
asan:
	@scripts/install-deps run test
	@cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTERVALO_SANITIZE=ON \
		-DTERVALO_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps $(BENCH_GROUPS)
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTERVALO_BUILD_TESTS=OFF \
		-DTERVALO_BUILD_BENCH=ON >/dev/null
	@cmake --build build-release -j $(JOBS)
	bench/run build-release

# The Debian package, built by dpkg-buildpackage from a copy of the tree:
# $(PACKAGE_DIR)/tervalo_<version>_<architecture>.deb and its -dbgsym.
# MAINTAINER, TERVALO_HOMEPAGE and TERVALO_SCREENSHOT: see scripts/build-deb.
package:
	@scripts/install-deps $(PACKAGE_GROUPS)
	@TERVALO_HOMEPAGE='$(TERVALO_HOMEPAGE)' TERVALO_SCREENSHOT='$(TERVALO_SCREENSHOT)' \
		scripts/build-deb $(PACKAGE_DIR)

# The program, stripped, with its desktop entry, icons, metadata and manual
# page, under PREFIX; the list of what went where is kept for make uninstall.
install: install-prefix
	@$(MAKE) program
	@$(MAKE) install-built

# Says what to do where the prefix is not the user's to write, before the
# build and instead of CMake's "Permission denied".
install-prefix:
	@dir='$(PREFIX)'; while [ ! -e "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ ! -w "$$dir" ]; then \
		if [ '$(origin PREFIX)' = file ]; then \
			echo "make install: $(PREFIX) needs root; to install for yourself: make install PREFIX=~/.local" >&2; \
		else \
			echo "make install: $$dir is not writable for you; choose another PREFIX, such as ~/.local" >&2; \
		fi; exit 1; \
	fi

# A second install into the same prefix keeps the first one's list too, so
# that a file it no longer installs is still removed by make uninstall (awk:
# CMake ends its list without a newline).
install-built: install-prefix
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip
	@mkdir -p $(dir $(INSTALL_MANIFEST))
	@awk 1 $(BUILD_DIR)/install_manifest.txt $(wildcard $(INSTALL_MANIFEST)) | sort -u >$(INSTALL_MANIFEST).new
	@mv $(INSTALL_MANIFEST).new $(INSTALL_MANIFEST)
	@echo "make install: the list of installed files is $(INSTALL_MANIFEST)"

# Removes the files make install placed under PREFIX, and nothing else.
uninstall:
	@scripts/uninstall $(INSTALL_MANIFEST)

# Redraws the committed PNG icons from their SVG sources.
icons: deps-icons
	for size in 22 24; do rsvg-convert -w $$size -h $$size resources/icons/tervalo-small.svg \
		-o resources/icons/tervalo-$$size.png; done
	for size in 32 48 64 128 256; do rsvg-convert -w $$size -h $$size resources/icons/tervalo.svg \
		-o resources/icons/tervalo-$$size.png; done

# make test in a fresh bookworm chroot with nothing but make and git: what a
# new user's Debian lacks shows here. Needs root and mmdebstrap.
clean-room:
	@scripts/clean-room

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release $(WINDOWS_BUILD_DIR) $(PACKAGE_DIR)
