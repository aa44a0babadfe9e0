#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The stages of `make test` after the set-up and the format check: the dev build
# and its tests, then the ASan/UBSan build and its tests. The sanitizer build
# starts beside the dev tests, at the lowest priority: those tests leave about
# half of a 2-core machine idle, and the build takes only what they leave, so they
# run as on an idle machine. Its output goes to build/asan/build.log.
# Usage: scripts/test.sh [JOBS]   (JOBS defaults to the number of processors)
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}

cmake --preset dev >/dev/null || exit 1
cmake --build --preset dev -j "$jobs" || exit 1
cmake --preset asan >/dev/null || exit 1

log=build/asan/build.log
# In a process group of its own, so that all of it stops with this script.
setsid nice -n 19 cmake --build --preset asan -j "$jobs" >"$log" 2>&1 &
asan_build=$!
trap 'kill -- -$asan_build 2>/dev/null' EXIT

ctest --preset dev -j "$jobs" || exit 1

echo "Waiting for the ASan/UBSan build (its output: $log)"
if ! wait "$asan_build"; then
    cat "$log"
    echo "the ASan/UBSan build failed" >&2
    exit 1
fi
trap - EXIT
ctest --preset asan -j "$jobs"
