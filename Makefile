# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The commands a new user types. Each one installs what is missing first.
# Each build is a preset of CMakePresets.json (cmake --list-presets), which
# names its directory; make only adds the install groups and the order.
# The build make install-built installs from.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# make install and make uninstall; make install PREFIX=~/.local needs no root.
PREFIX ?= /usr/local
# The list of what make install placed lives with the files, one per prefix,
# so that neither make clean nor an install elsewhere loses it.
INSTALL_MANIFEST ?= $(PREFIX)/share/tervalo/installed-files.txt
# Where make package puts the .deb files.
PACKAGE_DIR ?= build-deb
# Where the windows presets build.
WINDOWS_BUILD_DIR = build-windows
# The zip and the installer from the program of either windows preset.
WINDOWS_PACKAGE = scripts/build-windows-package $(WINDOWS_BUILD_DIR) \
	$$(sed -n 's/^\#define TERVALO_VERSION "\(.*\)"/\1/p' $(WINDOWS_BUILD_DIR)/src/version.h)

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
	@cmake --preset program >/dev/null
	@cmake --build --preset program -j $(JOBS)

# The program with its tests; the benchmarks build only for make bench.
build:
	@scripts/install-deps run test
	@cmake --preset tests >/dev/null
	@cmake --build --preset tests -j $(JOBS)

run: program
	build/src/linux/tervalo

# The 32-bit Windows program, cross-built: $(WINDOWS_BUILD_DIR)/tervalo.exe.
# Without its tests, which need GoogleTest's sources.
windows:
	@scripts/install-deps $(WINDOWS_GROUPS)
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)

# For Windows users: $(WINDOWS_BUILD_DIR)/tervalo-<version>-windows.zip and the
# installer $(WINDOWS_BUILD_DIR)/tervalo-<version>-setup.exe, both reproducible.
windows-package: windows
	@$(WINDOWS_PACKAGE)

# The Windows program with the core's unit tests and the test driver, all
# cross-built, for the Linux build's tests to run under Wine.
windows-tests:
	@scripts/install-deps $(WINDOWS_GROUPS)
	@cmake --preset windows-tests >/dev/null
	@cmake --build --preset windows-tests -j $(JOBS)

# Every test on the normal build, then again under the sanitizers, with the
# fuzzers, the second half also after a failure in the first, so that one run
# shows every failure. Each half ends with the reasons of the tests it
# skipped; the run ends with one line for both halves.
test:
	@start=$$(date +%s); rm -f build/ctest-results.xml build-asan/ctest-results.xml; \
		scripts/install-deps $(TEST_GROUPS) && $(MAKE) build && $(MAKE) windows-tests && \
		$(WINDOWS_PACKAGE) && { ctest --preset tests -j $(JOBS); scripts/show-skips build; \
		$(MAKE) asan; scripts/show-skips build-asan; }; \
		scripts/test-summary $$start build build-asan

# The tests on a clang build with AddressSanitizer, LeakSanitizer and UBSan,
# plus a bounded run of each libFuzzer target. Any sanitizer report fails the
# test that caused it (the preset sets the sanitizers' options); the
# suppressions cover only leaks inside system libraries, each says why.
asan:
	@scripts/install-deps run test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench:
	@scripts/install-deps $(BENCH_GROUPS) $(WINDOWS_GROUPS)
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@$(MAKE) windows-tests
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

# make test and make package in a fresh chroot of RELEASE (a codename:
# bookworm unless given, or trixie) with nothing but make and git: what a new
# user's Debian lacks shows here. Needs root and mmdebstrap.
RELEASE ?= bookworm
clean-room:
	@JOBS='$(JOBS)' scripts/clean-room '$(RELEASE)'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release $(WINDOWS_BUILD_DIR) $(PACKAGE_DIR)
