#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each fuzz target built in the given folder for SECONDS over a copy of its
# seed corpus and its regression inputs, with its dictionary, and prints libFuzzer's
# final figures. What a target finds is kept in FOLDER/findings/<target>/; the exit
# status is 1 when any target found something.
set -euo pipefail
dir=$1
seconds=$2
source=$(cd "$(dirname "$0")/.." && pwd)/fuzz
status=0
for seeds in "$source"/corpus/*/; do
    name=$(basename "$seeds")
    fuzzer=$dir/fuzz-$name
    [ -x "$fuzzer" ] || { echo "fuzz-$name was not built in $dir" >&2; exit 1; }
    corpus=$dir/corpus/$name
    findings=$dir/findings/$name
    mkdir -p "$corpus" "$findings"
    cp "$seeds"* "$corpus"/
    echo "== $name: $seconds s"
    # A single allocation larger than 512 MB and an input that takes more than 10 s
    # are findings too.
    if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -malloc_limit_mb=512 -dict="$source/dict/$name.dict" -artifact_prefix="$findings/" \
        "$corpus" "$source/regressions/$name" >"$dir/$name.log" 2>&1; then
        status=1
        echo "   found something: see $dir/$name.log and $findings/"
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
        "$dir/$name.log" | sed 's/^/   /' || true
done
exit $status
