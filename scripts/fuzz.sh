#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each fuzz target built in the given folder for SECONDS over its seeds and
# its regression inputs, with its dictionary, and prints libFuzzer's final figures.
# A target's fuzz-<target>.inputs, written by the build, names its dictionary and
# then its input folders. New inputs go to FOLDER/corpus/<target>/; what a target
# finds is kept in FOLDER/findings/<target>/; the exit status is 1 when any target
# found something.
set -euo pipefail
dir=$1
seconds=$2
status=0
for list in "$dir"/fuzz-*.inputs; do
    fuzzer=${list%.inputs}
    name=${fuzzer##*/fuzz-}
    [ -x "$fuzzer" ] || { echo "fuzz-$name was not built in $dir" >&2; exit 1; }
    mapfile -t inputs <"$list"
    dict=${inputs[0]}
    corpus=$dir/corpus/$name
    findings=$dir/findings/$name
    mkdir -p "$corpus" "$findings"
    echo "== $name: $seconds s"
    # New inputs land in the first folder only. A single allocation larger than
    # 512 MB and an input that takes more than 10 s are findings too.
    if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -malloc_limit_mb=512 -dict="$dict" -artifact_prefix="$findings/" \
        "$corpus" "${inputs[@]:1}" >"$dir/$name.log" 2>&1; then
        status=1
        echo "   found something: see $dir/$name.log and $findings/"
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
        "$dir/$name.log" | sed 's/^/   /' || true
done
exit $status
