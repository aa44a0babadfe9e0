# SPDX-License-Identifier: MIT
"""run() and World.step() give the history pelloria-sim --csv writes."""
import os
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

from conftest import drawn_bar, last_bar, pelloria, runner_args

CASES = [
    (2000, dict(clock_start=1700000035)),
    (1500, dict(clock_start=1700000041, frame="large", pbowl_limit=60, **{"cbowl-speed": 4})),
    (0, dict(clock_start=5, frame="small")),
    (3000, dict(clock_start=1700000000, frame="mid", step_interval=200, cbowl_initial_count=0)),
]


@pytest.mark.parametrize("steps, kwargs", CASES)
def test_run_equals_csv(sim, steps, kwargs):
    expected = pd.read_csv(sim.csv("--steps", steps, *runner_args(**kwargs)))
    got = pelloria.run(steps, **kwargs)
    pd.testing.assert_frame_equal(got, expected, check_exact=True)
    assert got.attrs["clock_start"] == kwargs["clock_start"]


def test_progress_draws_the_runners_bar_of_the_steps(sim, capsys):
    got = pelloria.run(9000, clock_start=1, progress=True)
    out, err = capsys.readouterr()
    assert out == ""
    draws = drawn_bar(err)
    assert draws[0].startswith("[........................]   0% 0/9000 steps, 0 steps/s")
    # It ends as the runner's bar of a single run ends, in all the steps.
    assert draws[-1].startswith(last_bar(sim.program, "--steps", 9000, "--clock-start", 1) + ", ")
    assert draws[-1].endswith(" in all")
    pd.testing.assert_frame_equal(got, pelloria.run(9000, clock_start=1), check_exact=True)
    pelloria.run(10, clock_start=1, progress=False)
    assert capsys.readouterr() == ("", "")
    with pytest.raises(TypeError, match="progress must be True or False"):
        pelloria.run(10, progress="yes")


# The steps kept: from 0 by K, and the last when K does not divide it.
@pytest.mark.parametrize("steps, every", [(1000, 7), (1000, 100), (5, 10), (0, 3), (700, 1)])
def test_run_every_keeps_the_rows_of_csv_every(sim, steps, every):
    full = pelloria.run(steps, clock_start=1700000035)
    kept = full[(full.step % every == 0) | (full.step == steps)].reset_index(drop=True)
    got = pelloria.run(steps, clock_start=1700000035, every=every)
    pd.testing.assert_frame_equal(got, kept, check_exact=True)
    expected = pd.read_csv(sim.csv("--steps", steps, "--clock-start", 1700000035,
                                   "--csv-every", every))
    pd.testing.assert_frame_equal(got, expected, check_exact=True)


def test_stepping_a_world_equals_csv(sim):
    kwargs = CASES[1][1]
    expected = pd.read_csv(sim.csv("--steps", 700, *runner_args(**kwargs)))
    world = pelloria.World(**kwargs)
    rows = [(world.step_count, *world.counts)]
    for _ in range(700):
        world.step()
        rows.append((world.step_count, *world.counts))
    assert rows == list(expected.itertuples(index=False, name=None))


def test_run_without_a_clock_start_reports_the_one_it_took(sim):
    got = pelloria.run(300)
    again = pelloria.run(300, clock_start=got.attrs["clock_start"])
    pd.testing.assert_frame_equal(got, again, check_exact=True)


def test_without_pandas_run_returns_numpy_arrays(sim, tmp_path):
    csv = sim.csv("--steps", 500, "--clock-start", 1700000035)
    script = (
        "import sys; sys.modules['pandas'] = None\n"
        "import numpy as np, pelloria\n"
        "got = pelloria.run(500, clock_start=1700000035)\n"
        "assert type(got) is dict, type(got)\n"
        "np.savez(sys.argv[1], **got)\n"
    )
    saved = tmp_path / "got.npz"
    subprocess.run([sys.executable, "-c", script, saved], check=True)
    got = np.load(saved)
    expected = np.genfromtxt(csv, delimiter=",", names=True, dtype=np.int64)
    assert list(got.keys()) == list(expected.dtype.names)
    for name in expected.dtype.names:
        assert got[name].dtype == np.int64
        np.testing.assert_array_equal(got[name], expected[name])


# Every step's row, or with every=2 the rows of 0, 2, ..., 2**31 - 2 and the last.
@pytest.mark.parametrize("every, rows, kept, size, fit", [
    (None, 2**31, "", "96.0 GiB", lambda rows: f"{rows - 1} steps fit"),
    (2, 2**30 + 1, " kept at every=2", "48.0 GiB", lambda rows: f"{rows} rows fit"),
])
def test_a_history_larger_than_memory_is_refused_at_once(every, rows, kept, size, fit):
    """Before any step: a run that fills the memory is only stopped by the kernel."""
    steps = 2**31 - 1
    memory = os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")
    if rows * 48 <= memory:
        pytest.skip(f"{memory} bytes of memory hold the longest history")
    script = (
        "import pelloria\n"
        "try:\n"
        f"    pelloria.run({steps}, clock_start=1, every={every})\n"
        "except MemoryError as error:\n"
        "    print(error)\n"
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=20, check=True)
    assert done.stdout.startswith(f"run: the history of {steps} steps{kept} takes {size}, "
                                  "more than the "), done.stdout
    assert done.stdout.endswith(f" of memory of this computer; at most {fit(memory // 48)}\n")
