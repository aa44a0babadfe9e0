#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The slowest jobs of a build folder, from the .ninja_log Ninja keeps there, and
# the sum of all of them: where a build's time goes.
# Usage: scripts/build-times.sh BUILD_DIR [COUNT]   (COUNT defaults to 20)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: build-times.sh BUILD_DIR [COUNT]" >&2
  exit 2
fi
log="$1/.ninja_log"
count="${2:-20}"
if [ ! -f "$log" ]; then
  echo "build-times.sh: no $log (build the folder with Ninja first)" >&2
  exit 2
fi

# Each line is: start ms, end ms, mtime, output, command hash. A rebuilt output
# appears again and its last line counts; a job with several outputs has one line
# for each, with the same hash and times, and is counted once.
awk -v count="$count" '
  /^#/ { next }
  { job[$4] = $5 " " $1 " " $2; seconds[$4] = ($2 - $1) / 1000.0 }
  END {
    total = 0; jobs = 0
    for (out in job) {
      if (job[out] in seen) continue
      seen[job[out]] = 1
      total += seconds[out]; jobs++
      printf "%8.1f s  %s\n", seconds[out], out | "sort -rn | head -n " count
    }
    close("sort -rn | head -n " count)
    printf "%d jobs, %.0f s of job time in all\n", jobs, total
  }
' "$log"
