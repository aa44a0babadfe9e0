# SPDX-License-Identifier: MIT
"""sweep() gives the summary pelloria-sim --summary writes, whatever the workers."""
import sys
import threading
import time

import pandas as pd
import pytest

from conftest import pelloria

AXES = {"pbowl-limit": range(20, 101, 40), "cbowl_speed": [2, 4]}


@pytest.mark.parametrize("jobs", [1, 2])
def test_sweep_equals_summary(sim, jobs):
    path = sim.folder / "summary.csv"
    done = sim("--sweep", "pbowl-limit=20:100:40", "--sweep", "cbowl-speed=2,4", "--runs", 3,
               "--steps", 3000, "--clock-start", 1700000000, "--frame", "large",
               "--set", "cbowl-gain=40", "--jobs", 1, "--summary", path)
    assert done.returncode == 0, done.stderr
    got = pelloria.sweep(AXES, runs=3, steps=3000, clock_start=1700000000, jobs=jobs,
                         frame="large", cbowl_gain=40)
    expected = pd.read_csv(path)
    assert list(got.columns) == list(expected.columns)
    pd.testing.assert_frame_equal(got, expected, check_exact=True)


@pytest.mark.parametrize("call", [
    lambda steps: pelloria.sweep({"pbowl-limit": [20, 40]}, runs=2, steps=steps, clock_start=1),
    lambda steps: pelloria.run(steps, clock_start=1),
])
def test_python_threads_run_meanwhile(call):
    """The GIL is released: another Python thread counts on while the model runs. Were it
    held, the thread would count only until the call began, one switch interval at most."""
    steps = 10000
    while True:
        start = time.perf_counter()
        call(steps)
        if time.perf_counter() - start >= 0.5:
            break
        steps *= 4
    counted, done = [0], threading.Event()

    def count():
        while not done.is_set():
            counted[0] += 1

    counter = threading.Thread(target=count)
    counter.start()
    try:
        before = counted[0]
        time.sleep(0.1)
        per_interval = (counted[0] - before) / 0.1 * sys.getswitchinterval()
        before = counted[0]
        call(steps)
        during = counted[0] - before
    finally:
        done.set()
        counter.join()
    assert during > 20 * per_interval
