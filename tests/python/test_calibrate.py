# SPDX-License-Identifier: MIT
"""calibrate() gives the posterior and generations pelloria-sim --calibrate writes."""
import pandas as pd
import pytest

from conftest import pelloria

VARY = {"pbowl-limit": (20, 200), "cbowl_speed": (1, 10)}
TARGETS = ["pbowls_max", "pbowls_mean", "cbowls_mean"]
TRUTH = dict(steps=1500, clock_start=1700000000, pbowl_limit=80, cbowl_speed=3)


def test_calibrate_equals_the_runner(sim):
    observed = sim.folder / "observed.csv"
    done = sim("--set", "pbowl-limit=80", "--set", "cbowl-speed=3", "--steps", 1500,
               "--clock-start", 1700000000, "--csv", observed)
    assert done.returncode == 0, done.stderr
    posterior, generations = sim.folder / "posterior.csv", sim.folder / "generations.csv"
    done = sim("--calibrate", observed, "--vary", "pbowl-limit=20:200", "--vary",
               "cbowl-speed=1:10", "--target", ",".join(TARGETS), "--particles", 30,
               "--generations", 2, "--steps", 1500, "--clock-start", 1800000000,
               "--set", "cbowl-gain=40", "--jobs", 1, "--posterior", posterior,
               "--generations-out", generations)
    assert done.returncode == 0, done.stderr
    history = pelloria.run(1500, clock_start=1700000000, pbowl_limit=80, cbowl_speed=3)
    # The history as a DataFrame is the observation the runner read from its file.
    got = pelloria.calibrate(history, VARY, TARGETS, particles=30, generations=2, steps=1500,
                             clock_start=1800000000, jobs=2, cbowl_gain=40)
    # The targets' values are float64, whole or not; pandas reads whole ones as int64.
    expected = pd.read_csv(posterior, float_precision="round_trip")
    pd.testing.assert_frame_equal(got[0], expected, check_exact=True, check_dtype=False)
    assert all(str(got[0][t].dtype) == "float64" for t in TARGETS)
    pd.testing.assert_frame_equal(
        got[1], pd.read_csv(generations, float_precision="round_trip"), check_exact=True)
    assert list(got[0].columns[:3]) == ["particle", "pbowl-limit", "cbowl-speed"]


def test_calibrate_takes_a_dict_of_targets_and_refuses_mistakes():
    targets = {"pbowls_max": 80, "pbowls_mean": 57.061, "cbowls_mean": 11.41}
    posterior, generations = pelloria.calibrate(targets, VARY, TARGETS, particles=20,
                                                generations=2, steps=1500, jobs=2,
                                                clock_start=1800000000)
    assert len(posterior) == 20 and abs(posterior["weight"].sum() - 1) < 1e-9
    assert list(generations["generation"]) == list(range(1, len(generations) + 1))
    with pytest.raises(ValueError, match="'pbowls_meen' is not a metric"):
        pelloria.calibrate(targets, VARY, ["pbowls_meen"], steps=1500)
    with pytest.raises(ValueError, match="has no column cbowls_max"):
        pelloria.calibrate(targets, VARY, ["cbowls_max"], steps=1500)
    with pytest.raises(ValueError, match="min_acceptance"):
        pelloria.calibrate(targets, VARY, TARGETS, min_acceptance=0, steps=1500)
    with pytest.raises(ValueError, match="negative count"):
        pelloria.calibrate(pd.DataFrame({"step": [0, 1], "pbowls": [3, -1], "cbowls": [1, 1]}),
                           VARY, TARGETS, steps=1500)
