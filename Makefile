# Thin wrapper over CMake: `make` builds the game, `make play` starts it, `make test` tests it,
# `make install` installs it.
JOBS ?= $(shell nproc)
RELEASE := build/release
CHECKED := build/asan
PREFIX ?= /usr/local

.PHONY: all play test install deps clean

all: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target pocketchanger

play: all
	./$(RELEASE)/pocketchanger

# The binary and its manual page under $(PREFIX), staged under $(DESTDIR) when it is set.
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

# Built with AddressSanitizer and UndefinedBehaviorSanitizer; every test runs through ctest.
test: deps
	cmake -S . -B $(CHECKED) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	      -DPOCKET_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(CHECKED) -j $(JOBS)
	cd $(CHECKED) && ctest --output-on-failure -j $(JOBS)

deps:
	@scripts/install-deps

clean:
	rm -rf build
