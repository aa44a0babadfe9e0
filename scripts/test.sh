#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The stages of `make test` after the set-up and the format check: the dev build
# and its tests, then the ASan/UBSan build and its tests, and the one-definition
# check (the odr preset: the programs and the largest test programs linked with
# GCC's link-time check, and nothing run). The sanitizer build starts beside the
# dev tests, at the lowest priority: those tests leave about half of a 2-core
# machine idle, and the build takes only what they leave, so they run as on an
# idle machine; the check's build runs beside the sanitizer tests in the same way.
# The two builds' output goes to build/asan/build.log and build/odr/build.log.
# Usage: scripts/test.sh [JOBS]   (JOBS defaults to the number of processors)
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}

cmake --preset dev >/dev/null || exit 1
cmake --build --preset dev -j "$jobs" || exit 1
cmake --preset asan >/dev/null || exit 1
cmake --preset odr >/dev/null || exit 1

# Builds a preset in a process group of its own at the lowest priority, so that
# all of it stops with this script; its output goes to build/<preset>/build.log.
background_build() {
    setsid nice -n 19 cmake --build --preset "$1" -j "$jobs" >"build/$1/build.log" 2>&1 &
}

# Waits for a background build; shows its output and fails when it failed.
wait_build() {
    if ! wait "$2"; then
        cat "build/$1/build.log"
        echo "the $1 build failed" >&2
        exit 1
    fi
}

background_build asan
asan_build=$!
trap 'kill -- -$asan_build 2>/dev/null' EXIT

ctest --preset dev -j "$jobs" || exit 1

echo "Waiting for the ASan/UBSan build (its output: build/asan/build.log)"
wait_build asan "$asan_build"

background_build odr
odr_build=$!
trap 'kill -- -$odr_build 2>/dev/null' EXIT

ctest --preset asan -j "$jobs" || exit 1

echo "Waiting for the one-definition check (its output: build/odr/build.log)"
wait_build odr "$odr_build"
trap - EXIT
