# SPDX-License-Identifier: MIT
# The commands a newcomer needs. Each one installs what is missing first.
JOBS ?= $(shell nproc)
PROGRAM := build/dev/shell/pelloria

.PHONY: all setup setup-run build test test-dev test-asan test-odr run bench fuzz package package-check web web-serve format format-check clean

all: build

setup:
	@./scripts/setup.sh test

setup-run:
	@./scripts/setup.sh run

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# The dev stage, then the ASan/UBSan stage, whose build runs beside the dev tests,
# then the one-definition check, whose build runs beside the ASan/UBSan tests.
test: format-check
	@./scripts/test.sh $(JOBS)

test-dev: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# Builds the programs and the largest test programs with GCC's link-time check that
# no two types of one name differ; a clash fails the link.
test-odr: setup
	@cmake --preset odr >/dev/null
	@cmake --build --preset odr -j $(JOBS)

# Only what building and running take: no test, cluster or packaging tools. The
# Python module comes along where pybind11 is installed.
run: setup-run
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target pelloria_front_ends
	@./scripts/run.sh $(PROGRAM)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@./scripts/bench.sh build/release/bench

# The web page in build/web: index.html, the .js and .wasm files and the page's
# modules, ready for any static host.
web: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target pelloria_web
	@rm -rf build/web && cp -r build/dev/page build/web

web-serve:
	@echo "Serving build/web on http://127.0.0.1:8080/"
	@cd build/web && python3 -m http.server 8080 --bind 127.0.0.1

# Each fuzz target for FUZZ_SECONDS under libFuzzer, one after another.
FUZZ_SECONDS ?= 300
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@./scripts/fuzz.sh build/fuzz/fuzz $(FUZZ_SECONDS)

# The Debian package, from the release preset: build/release/pelloria_<version>_<arch>.deb
package: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target package

# The package as a distribution checks it: hardening, lintian, AppStream, desktop entry.
package-check: package
	@./scripts/check-package.sh build/release/pelloria_*.deb

SOURCES = find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0

format:
	@$(SOURCES) | xargs -0 clang-format -i

format-check: setup
	@$(SOURCES) | xargs -0 clang-format --dry-run -Werror

clean:
	@rm -rf build
