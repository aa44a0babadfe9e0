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
        "python3: import numpy alone":
            python + ["import numpy"],
        "python3: nothing":
            python + ["pass"],
    }
    print(f"whole process, median of {repeats}: wall s, processor s")
    results = {}
    for name, command in cases.items():
        results[name] = median_of(command)
        print(f"  {name}: {results[name][0]:.3f}, {results[name][1]:.3f}")

sys.path.insert(0, env["PYTHONPATH"])
import pandas  # noqa: E402,F401 (imported before the timing below)

import pelloria  # noqa: E402



def timed(call):
    """Wall and processor seconds of a call, every thread of the process counted."""
    wall, cpu = time.perf_counter(), time.process_time()
    call()
    return time.perf_counter() - wall, time.process_time() - cpu


runs = [timed(lambda: pelloria.run(STEPS, clock_start=CLOCK)) for _ in range(repeats)]
print(f"run(600000) inside Python, imports done, median of {repeats}: "
      f"{statistics.median(r[0] for r in runs):.3f} s wall, "
      f"{statistics.median(r[1] for r in runs):.3f} s processor")

axes = {"pbowl-limit": range(20, 101, 20), "cbowl-speed": [2, 4]}
sweeps = {1: [], 2: []}
for jobs in (1, 2) * repeats:
    sweeps[jobs].append(timed(lambda: pelloria.sweep(axes, runs=2, steps=60000,
                                                     clock_start=1700000000, jobs=jobs)))
best = {jobs: min(times) for jobs, times in sweeps.items()}
for jobs, (wall, cpu) in best.items():
    print(f"sweep of 20 runs x 60000 steps, jobs={jobs}, best of {repeats}: {wall:.3f} s wall, "
          f"{cpu:.3f} s processor ({cpu / wall:.2f} cores busy)")
print(f"speed-up of jobs=2 over jobs=1: {best[1][0] / best[2][0]:.2f}x "
      f"on {os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f}")
