# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake: `make` builds the game, `make play` starts it, `make test` tests it,
# `make install` installs it, `make package` packs it for Debian, `make fuzz` fuzzes it,
# `make bench` measures it, `make web` writes the game as one web page and as a site.
JOBS ?= $(shell nproc)
RELEASE := build/release
PACKAGE := build/package
CHECKED := build/asan
FUZZ := build/fuzz
BENCH := build/bench
WEB_CMAKE := build/web-cmake
PAGE_DIR := $(CURDIR)/build/web
# Debian's emscripten runs its optimiser on Node with the system's modules (acorn).
WEB_ENV := NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := key_decoder numeric picture free_number game
PREFIX ?= /usr/local
# The release builds know where `make web` writes the page, which they install.
RELEASE_CONFIG := -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
                  -DPOCKET_PAGE=$(PAGE_DIR)/pocketchanger.html

.PHONY: all play test install package fuzz bench web format-check deps clean

all:
	@scripts/install-deps play
	cmake -S . -B $(RELEASE) $(RELEASE_CONFIG)
	cmake --build $(RELEASE) -j $(JOBS) --target pocketchanger

play: all
	./$(RELEASE)/pocketchanger

# Under $(PREFIX), staged under $(DESTDIR) when it is set: the binary, stripped, its manual
# page, the page, the desktop entry, the icons and the AppStream metainfo. The prefix is
# configured too, for the paths the manual page names.
install: all web
	@scripts/install-deps package
	cmake -S . -B $(RELEASE) -DCMAKE_INSTALL_PREFIX="$(PREFIX)"
	cmake --build $(RELEASE) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

# The same as a Debian package, build/package/pocketchanger_VERSION_ARCH.deb, for /usr with the
# binary in /usr/games, built with the hardening flags Debian builds its packages with.
package: web
	@scripts/install-deps package
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE) $(RELEASE_CONFIG) -DCMAKE_INSTALL_PREFIX=/usr \
	      -DCMAKE_INSTALL_BINDIR=games \
	      -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	      -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE) -j $(JOBS)
	cd $(PACKAGE) && cpack -G DEB

# The page, build/web/pocketchanger.html: WebAssembly, script and styles in one file; and the
# site, build/web/site/: the page with a manifest, icons and a service worker, to be served.
web:
	@scripts/install-deps build
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_CMAKE) -DCMAKE_BUILD_TYPE=MinSizeRel \
	      -DBUILD_TESTING=OFF -DPOCKET_PAGE_DIR=$(PAGE_DIR)
	$(WEB_ENV) cmake --build $(WEB_CMAKE) -j $(JOBS)

# Built with AddressSanitizer and UndefinedBehaviorSanitizer; every test runs through ctest,
# the browser tests on the page and the site too, and the package's on the package.
test: deps web package
	cmake -S . -B $(CHECKED) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	      -DPOCKET_SANITIZE=ON -DBUILD_TESTING=ON -DPOCKET_PAGE=$(PAGE_DIR)/pocketchanger.html \
	      -DPOCKET_PACKAGE_DIR=$(CURDIR)/$(PACKAGE) \
	      -DPOCKET_PAGE_TYPES=$(CURDIR)/$(WEB_CMAKE)/src/web/tsconfig.json
	cmake --build $(CHECKED) -j $(JOBS)
	cd $(CHECKED) && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target runs for FUZZ_SECONDS on its corpus (kept in fuzz/corpus-*, not in git)
# and its seeds; the first crash stops the run and fails it, leaving its input in build/fuzz.
fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DPOCKET_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	@mkdir -p $(FUZZ)/findings
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p fuzz/corpus-$$t; \
	    echo "== $$t: $(FUZZ_SECONDS) s"; \
	    $(FUZZ)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 \
	        -print_final_stats=1 -artifact_prefix=$(FUZZ)/findings/$$t- \
	        fuzz/corpus-$$t fuzz/seeds/$$t || exit 1; \
	done

# A release build with the benchmarks: the hot paths, then the real binary in a pty, then the
# page in headless Chromium.
bench: deps web
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPOCKET_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS) --target pocket_micro_bench pocket_term_bench pocket_curses_peer
	./$(BENCH)/bench/pocket_micro_bench --benchmark_min_time=0.1 --benchmark_repetitions=5 --benchmark_display_aggregates_only=true
	./$(BENCH)/bench/pocket_term_bench ./$(BENCH)/pocketchanger ./$(BENCH)/bench/pocket_echo_peer \
	    ./$(BENCH)/bench/pocket_curses_peer --idle 60
	node bench/web_bench.mjs $(PAGE_DIR)/pocketchanger.html

# Every source file as .clang-format lays it out; names the files that differ.
format-check:
	git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror

deps:
	@scripts/install-deps

clean:
	rm -rf build
