#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The synthetic-truth calibration of docs/figures.md: an observation run at known
# settings, a Sobol design that shows which settings the targets can tell apart
# (total index above 0.1), ABC-SMC of 1,000 particles at clock starts the
# observation did not take, and each setting's 90 % interval against the truth
# and the prior.
# calibration-truth.sh PELLORIA-SIM FOLDER [JOBS]
set -euo pipefail
sim=$1 dir=$2 jobs=${3:-$(nproc)}
mkdir -p "$dir"
cd "$dir"
vary=(--vary pbowl-limit=20:200 --vary cbowl-speed=1:10 --vary cbowl-gain=5:120)
targets=pbowls_mean,cbowls_mean,pbowls_period
runs=(--steps 20000 --metrics-from 2000 --jobs "$jobs")

"$sim" --set cbowl-speed=2 --set cbowl-gain=80 --set pbowl-limit=100 --clock-start 1700000000 \
    --steps 20000 --csv observed.csv
"$sim" --design sobol "${vary[@]}" --samples 512 --runs 2 "${runs[@]}" --metrics "$targets" \
    --clock-start 1600000000 --summary sobol.csv --indices indices.csv
/usr/bin/time -f '%e s wall, %U s user, %M KB' \
    "$sim" --calibrate observed.csv "${vary[@]}" --target "$targets" --particles 1000 --runs 1 \
    "${runs[@]}" --clock-start 1700000001 --posterior posterior.csv \
    --generations-out generations.csv --report calibration.html
cat generations.csv
/usr/bin/python3 - <<'PY'
import csv

truth = {"pbowl-limit": 100, "cbowl-speed": 2, "cbowl-gain": 80}
prior = {"pbowl-limit": (20, 200), "cbowl-speed": (1, 10), "cbowl-gain": (5, 120)}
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
    totals = [float(r["ST_settings"]) for r in indices
              if r["parameter"] == setting and r["ST_settings"]]
    low, high = quantile(setting, 0.05), quantile(setting, 0.95)
    print(f"{setting:12} {max(totals):18.2f} {truth[setting]:6} {quantile(setting, 0.5):7}"
          f" {low:4} {high:5}  {'yes' if low <= truth[setting] <= high else 'no':3}"
          f" {(hi - lo + 1) / (high - low + 1):8.1f}")
PY
