#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Python module's two figures, measured on a build (the release one for real figures):

1. run(600000) from Python against pelloria-sim --steps 600000, each a whole process
   (start-up, imports and the run), wall and processor time, the median of several;
2. sweep(jobs=2) against sweep(jobs=1) in one process, wall time.

    /usr/bin/python3 scripts/python-figures.py build/release [repeats]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
sim = os.path.join(build, "cli", "pelloria-sim")
env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
STEPS, CLOCK = 600000, 1700000035


def whole_process(command):
    """Wall and processor seconds of one process, its children included."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    assert os.waitstatus_to_exitcode(status) == 0, command
    return wall, usage.ru_utime + usage.ru_stime


def median_of(command):
    times = [whole_process(command) for _ in range(repeats)]
    return statistics.median(t[0] for t in times), statistics.median(t[1] for t in times)


python = [sys.executable, "-c"]
with tempfile.TemporaryDirectory() as scratch:
    csv = os.path.join(scratch, "h.csv")
    cases = {
        "pelloria-sim --steps 600000": [sim, "--steps", str(STEPS), "--clock-start", str(CLOCK),
                                        "--no-progress"],
        "pelloria-sim --steps 600000 --csv FILE": [sim, "--steps", str(STEPS), "--clock-start",
                                                   str(CLOCK), "--no-progress", "--csv", csv],
        "python3: import pelloria; run(600000) (a DataFrame)":
            python + [f"import pelloria; pelloria.run({STEPS}, clock_start={CLOCK})"],
        "python3: run(600000) without pandas (numpy arrays)":
            python + ["import sys; sys.modules['pandas'] = None; import pelloria; "
                      f"pelloria.run({STEPS}, clock_start={CLOCK})"],
        "python3: import pandas alone":
            python + ["import pandas"],
    }
    print(f"whole process, median of {repeats}: wall s, processor s")
    results = {}
    for name, command in cases.items():
        results[name] = median_of(command)
        print(f"  {name}: {results[name][0]:.3f}, {results[name][1]:.3f}")

import pelloria  # noqa: E402 (after the measurements above, which start their own)

axes = {"pbowl-limit": range(20, 101, 20), "cbowl-speed": [2, 4]}
walls = {}
for jobs in (1, 2, 1, 2):
    start = time.perf_counter()
    pelloria.sweep(axes, runs=2, steps=60000, clock_start=1700000000, jobs=jobs)
    walls.setdefault(jobs, []).append(time.perf_counter() - start)
one, two = min(walls[1]), min(walls[2])
print(f"sweep of 20 runs x 60000 steps, best of 2: jobs=1 {one:.3f} s, jobs=2 {two:.3f} s, "
      f"speed-up {one / two:.2f}x on {os.cpu_count()} cores")
