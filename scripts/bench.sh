#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark program in the given folder; further arguments go to each
# program (e.g. --benchmark_filter=...).
set -euo pipefail
dir=$1
shift
found=0
for b in "$dir"/pelloria_bench_*; do
    # The folder also holds the build's own directories (*_autogen).
    [ -f "$b" ] && [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true "$@"
done
[ "$found" -eq 1 ] || { echo "No benchmarks were built in $dir" >&2; exit 1; }
