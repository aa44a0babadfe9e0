#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The synthetic-truth calibrations of docs/figures.md: an observation run at known
# settings, a Sobol design over the prior's ranges that shows which settings the
# targets can tell apart (total index ST_settings above 0.1), ABC-SMC of 1,000
# particles at clock starts the observation did not take, and each setting's
# 90 % interval against the truth and the prior.
# - cycle: the cycles of 20,000 steps at pbowl-limit 100, cbowl-speed 2 and
#   cbowl-gain 80, over the ranges and targets of docs/figures.md's calibration, RUNS runs a particle;
# - coexisting: the kinds living side by side for 20,000 steps at pbowl-limit 50,
#   cbowl-speed 2 and cbowl-gain 80, the gain over the range where the CBOWLs
#   live (30 to 120), the two means as targets, 6 generations.
# calibration-truth.sh PELLORIA-SIM FOLDER [JOBS [cycle|coexisting [RUNS]]]
set -euo pipefail
sim=$1 dir=$2 jobs=${3:-$(nproc)} case=${4:-cycle} runs=${5:-1}
case $case in
cycle)
    truth=(100 2 80) gain=5:120 targets=pbowls_mean,cbowls_mean,pbowls_period more=() ;;
coexisting)
    truth=(50 2 80) gain=30:120 targets=pbowls_mean,cbowls_mean more=(--generations 6) ;;
*)
    echo "calibration-truth.sh: the case is cycle or coexisting, not '$case'" >&2
    exit 2 ;;
esac
mkdir -p "$dir"
cd "$dir"
vary=(--vary pbowl-limit=20:200 --vary cbowl-speed=1:10 --vary cbowl-gain=$gain)
steps=(--steps 20000 --metrics-from 2000 --jobs "$jobs")

"$sim" --set pbowl-limit="${truth[0]}" --set cbowl-speed="${truth[1]}" \
    --set cbowl-gain="${truth[2]}" --clock-start 1700000000 --steps 20000 --csv observed.csv
"$sim" --design sobol "${vary[@]}" --samples 512 --runs 2 "${steps[@]}" --metrics "$targets" \
    --clock-start 1600000000 --summary sobol.csv --indices indices.csv --no-progress
/usr/bin/time -f '%e s wall, %U s user, %M KB' \
    "$sim" --calibrate observed.csv "${vary[@]}" --target "$targets" --particles 1000 \
    --runs "$runs" "${more[@]}" "${steps[@]}" --clock-start 1700000001 \
    --posterior posterior.csv --generations-out generations.csv --report calibration.html
cat generations.csv
TRUTH="${truth[*]}" GAIN=$gain /usr/bin/python3 - <<'PY'
import csv
import os

truth = dict(zip(["pbowl-limit", "cbowl-speed", "cbowl-gain"],
                 map(int, os.environ["TRUTH"].split())))
prior = {"pbowl-limit": (20, 200), "cbowl-speed": (1, 10),
         "cbowl-gain": tuple(map(int, os.environ["GAIN"].split(":")))}
indices = list(csv.DictReader(open("indices.csv")))
particles = list(csv.DictReader(open("posterior.csv")))


def quantile(setting, q):
    values = sorted((int(p[setting]), float(p["weight"])) for p in particles)
    total = sum(w for _, w in values)
    below = 0
    for value, weight in values:
        below += weight
        if below >= q * total * (1 - 1e-12):
            return value
    return values[-1][0]


print("setting     largest ST_settings  truth  median  5 %  95 %  in  narrower")
for setting, (lo, hi) in prior.items():
    totals = [(float(r["ST_settings"]), r["metric"]) for r in indices
              if r["parameter"] == setting and r["ST_settings"]]
    low, high = quantile(setting, 0.05), quantile(setting, 0.95)
    largest = max(totals)
    print(f"{setting:12} {largest[0]:5.2f} {largest[1]:12} {truth[setting]:6}"
          f" {quantile(setting, 0.5):7} {low:4} {high:5}"
          f"  {'yes' if low <= truth[setting] <= high else 'no':3}"
          f" {(hi - lo + 1) / (high - low + 1):8.1f}")
PY
