#!/usr/bin/env bash
# Runs every benchmark binary in the given folder.
set -euo pipefail
dir=$1
found=0
for b in "$dir"/pelloria_bench_*; do
    [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true
done
[ "$found" -eq 1 ] || { echo "No benchmarks were built in $dir" >&2; exit 1; }
