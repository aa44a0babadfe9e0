# SPDX-License-Identifier: MIT
"""sweep() gives the summary pelloria-sim --summary writes, whatever the workers."""
import itertools
import subprocess
import sys
import threading
import time

import pandas as pd
import pytest

from conftest import drawn_bar, last_bar, pelloria, read_summary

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
    expected = read_summary(path)
    assert list(got.columns) == list(expected.columns)
    pd.testing.assert_frame_equal(got, expected, check_exact=True)
    # Both kinds of extinction cell are compared: a step, and never.
    cells = pd.concat([got["pbowls_extinct_step"], got["cbowls_extinct_step"]])
    assert cells.isna().any() and cells.notna().any()


def test_progress_draws_the_runners_bar_of_the_runs(sim, capsys):
    got = pelloria.sweep(AXES, runs=2, steps=300, clock_start=1, progress=True)
    out, err = capsys.readouterr()
    assert out == ""
    draws = drawn_bar(err)
    assert draws[0].startswith("[........................]   0% 0/12 runs, 0 runs/s")
    expected = last_bar(sim.program, "--sweep", "pbowl-limit=20:100:40", "--sweep",
                        "cbowl-speed=2,4", "--runs", 2, "--steps", 300, "--clock-start", 1,
                        "--summary", sim.folder / "summary.csv")
    assert expected == "[########################] 100% 12/12 runs"
    assert draws[-1].startswith(expected + ", ") and draws[-1].endswith(" in all")
    pd.testing.assert_frame_equal(got, pelloria.sweep(AXES, runs=2, steps=300, clock_start=1),
                                  check_exact=True)
    assert capsys.readouterr() == ("", "")
    with pytest.raises(TypeError, match="progress must be True or False"):
        pelloria.sweep(AXES, progress=None)


def test_without_pandas_sweep_returns_numpy_arrays_and_masks_never(sim):
    script = (
        "import sys; sys.modules['pandas'] = None\n"
        "import numpy as np, pelloria\n"
        "got = pelloria.sweep({'pbowl-limit': [20, 100]}, runs=2, steps=3000,\n"
        "                     clock_start=1700000000, frame='large', cbowl_gain=40)\n"
        "assert type(got) is dict, type(got)\n"
        "for name, values in got.items():\n"
        "    print(name, values.dtype, type(values).__name__,\n"
        "          np.ma.getmaskarray(values).tolist(), np.ma.getdata(values).tolist())\n"
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          check=True)
    with_pandas = pelloria.sweep({"pbowl-limit": [20, 100]}, runs=2, steps=3000,
                                 clock_start=1700000000, frame="large", cbowl_gain=40)
    lines = done.stdout.splitlines()
    assert [line.split()[0] for line in lines] == list(with_pandas.columns)
    for line in lines:
        name, dtype, kind = line.split()[:3]
        column = with_pandas[name]
        if name.endswith("_extinct_step"):
            assert (dtype, kind) == ("int64", "MaskedArray")
            assert line.split(" ", 3)[3] == (f"{column.isna().tolist()} "
                                            f"{column.fillna(0).astype('int64').tolist()}")
        else:
            assert kind == "ndarray" and dtype == str(column.dtype)


@pytest.mark.parametrize("call", [
    lambda steps: pelloria.sweep({"pbowl-limit": [20, 40]}, runs=2, steps=steps, clock_start=1),
    lambda steps: pelloria.run(steps, clock_start=1),
    lambda steps: pelloria.World(clock_start=1).step(steps),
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
    # A twentieth of the call at the least (it lasts 100 switch intervals or more),
    # so that a busy machine, which slows the counter too, does not fail a released GIL.
    assert during > 5 * per_interval


def test_a_world_stepping_in_one_thread_is_refused_to_the_others():
    world = pelloria.World(clock_start=1)
    stepper = threading.Thread(target=world.step, args=(100000,))
    stepper.start()
    try:
        while world.step_count == 0:
            time.sleep(0.001)
    except RuntimeError as error:
        refused = str(error)
    finally:
        stepper.join()
    assert refused.startswith("this World is stepping in another thread")
    assert world.step_count == 100000
    world.step(1)
    assert world.step_count == 100001


class Counted:
    """An iterable that counts the values taken from it, and fails past a bound that
    would otherwise let a test read without end."""

    def __init__(self, values):
        self.values = iter(values)
        self.taken = 0

    def __iter__(self):
        return self

    def __next__(self):
        self.taken += 1
        assert self.taken <= 100000, "values taken past every limit"
        return next(self.values)


@pytest.mark.parametrize("axes, taken, message", [
    # each value is checked as it is taken: the first out of range stops the taking
    ({"pbowl-limit": range(10**8)}, 514, "axes['pbowl-limit'] value 513 is out of range"),
    ({"pbowl-limit": itertools.count()}, 514, "axes['pbowl-limit'] value 513 is out of range"),
    ({"pbowl-limit": itertools.repeat(7)}, 2, "axes['pbowl-limit'] holds 7 more than once"),
    # 5001 values, then only as many as stay within the limit of 1,000,000 runs
    ({"cbowl-gain": range(5001), "cbowl-breed-life": itertools.count()}, 200,
     "sweep: the grid has more than 1000000 runs"),
])
def test_endless_values_are_taken_only_up_to_the_first_refused(axes, taken, message):
    name = list(axes)[-1]
    axes[name] = Counted(axes[name])
    start = time.monotonic()
    with pytest.raises(ValueError) as error:
        pelloria.sweep(axes, steps=1)
    assert str(error.value).startswith(message)
    assert axes[name].taken == taken
    assert time.monotonic() - start < 5
