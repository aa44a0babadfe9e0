# SPDX-License-Identifier: MIT
"""stop_when, metrics_from and metrics: the runner's --stop-when, --metrics-from and
--metrics, and the cycle metrics against their definition, computed here with numpy
from the runs' histories."""
import numpy as np
import pandas as pd
import pytest

from conftest import pelloria

CYCLING = dict(steps=20000, clock_start=1700000000, cbowl_speed=2, pbowl_limit=100)
AXES = {"cbowl_gain": [70, 80, 100]}


def cycling_args(*more):
    return ["--sweep", "cbowl-gain=70,80,100", "--steps", 20000, "--clock-start", 1700000000,
            "--set", "cbowl-speed=2", "--set", "pbowl-limit=100", *more]


def test_run_stops_where_the_runner_stops(sim):
    args = ["--steps", 20000, "--clock-start", 1700000035, "--set", "pbowl-limit=60"]
    expected = pd.read_csv(sim.csv(*args, "--stop-when", "all-extinct"))
    got = pelloria.run(20000, clock_start=1700000035, pbowl_limit=60, stop_when="all-extinct")
    pd.testing.assert_frame_equal(got, expected, check_exact=True)
    assert len(got) < 2000


def read_measured_summary(path):
    """A summary of every metric as the module gives it: whole numbers as int64, or
    pandas' nullable Int64 where a cell may be empty, and the rest float64."""
    optional = [f"{kind}_{name}" for kind in ("pbowls", "cbowls")
                for name in ("min", "max", "extinct_step")]
    return pd.read_csv(path, float_precision="round_trip", dtype={name: "Int64" for name in optional})


def test_sweep_measures_as_the_runner(sim):
    path = sim.folder / "summary.csv"
    done = sim(*cycling_args("--stop-when", "any-extinct", "--metrics-from", 800,
                             "--metrics", "all", "--summary", path))
    assert done.returncode == 0, done.stderr
    expected = read_measured_summary(path)
    got = pelloria.sweep(AXES, **CYCLING, stop_when="any-extinct", metrics_from=800,
                         metrics="all")
    pd.testing.assert_frame_equal(got, expected, check_exact=True, check_names=False)
    # A list of names chooses as the runner's comma-separated list does.
    chosen = pelloria.sweep(AXES, **CYCLING, metrics=["coexist", "pbowls_period"])
    assert list(chosen.columns)[-2:] == ["pbowls_period", "coexist"]


@pytest.mark.parametrize("keywords, error, message", [
    (dict(stop_when="never"), ValueError,
     "stop_when='never' is not a stop condition; it accepts pbowls-extinct, cbowls-extinct, "
     "any-extinct or all-extinct"),
    (dict(metrics="pbowls_mean,nope"), ValueError, "metrics: 'nope' is not a metric; the metrics"),
    (dict(metrics=3), TypeError, "metrics must be a str, a list of str or None, not int"),
    (dict(metrics_from=-1), ValueError, "metrics_from=-1 is out of range"),
])
def test_wrong_measures_are_refused(keywords, error, message):
    with pytest.raises(error) as refusal:
        pelloria.sweep({"cbowl_gain": [70]}, steps=10, clock_start=1, **keywords)
    assert str(refusal.value).startswith(message)


def cycles(counts):
    """Period and amplitude as their definition reads: crossings of the mean upwards,
    each after a fall below the mean less half the standard deviation."""
    x = np.asarray(counts, dtype=np.float64)
    if len(x) == 0:
        return None, None
    mean, deviation = x.mean(), x.std()
    crossings, armed = [], False
    for i, value in enumerate(x):
        if armed and value >= mean:
            crossings.append(i)
            armed = False
        if value < mean - deviation / 2:
            armed = True
    if len(crossings) < 3:
        return None, None
    periods = np.diff(crossings)
    amplitudes = [(x[a:b].max() - x[a:b].min()) / 2 for a, b in zip(crossings, crossings[1:])]
    return float(np.median(periods)), float(np.median(amplitudes))


@pytest.mark.parametrize("start", [0, 1500])
def test_cycle_metrics_follow_their_definition(sim, start):
    path = sim.folder / "summary.csv"
    histories = sim.folder / "runs"
    done = sim(*cycling_args("--runs", 2, "--metrics", "all", "--metrics-from", start,
                             "--summary", path, "--csv-dir", histories))
    assert done.returncode == 0, done.stderr
    summary = read_measured_summary(path)
    measured = 0
    for _, row in summary.iterrows():
        history = pd.read_csv(histories / f"cbowl-gain-{row['cbowl-gain']}_rep-{row['replicate']}.csv")
        alive = (history.pbowls > 0) & (history.cbowls > 0)
        # The window ends where the first kind dies out.
        ended = history.step[~alive].min() if (~alive).any() else len(history)
        window = history[(history.step >= start) & (history.step < ended)]
        assert row["coexist_steps"] == len(window)
        for kind in ("pbowls", "cbowls"):
            period, amplitude = cycles(window[kind].to_numpy())
            for name, value in ((f"{kind}_period", period), (f"{kind}_amplitude", amplitude)):
                if value is None:
                    assert np.isnan(row[name]), name
                else:
                    assert row[name] == value, name
                    measured += 1
    assert measured >= 8, "most of these runs cycle"
