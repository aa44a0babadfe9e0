# The commands a newcomer needs. Each one installs what is missing first.
JOBS ?= $(shell nproc)
PROGRAM := build/dev/shell/pelloria

.PHONY: all setup build test test-dev test-asan run bench package format clean

all: build

setup:
	@./scripts/setup.sh

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

test: test-dev test-asan

test-dev: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

run: build
	@./scripts/run.sh $(PROGRAM)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@./scripts/bench.sh build/release/bench

# The Debian package, from the release preset: build/release/pelloria_<version>_<arch>.deb
package: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target package

format:
	@find model display common shell cli res docs tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	@rm -rf build
