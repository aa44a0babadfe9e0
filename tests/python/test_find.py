# SPDX-License-Identifier: MIT
"""find() gives the summary and boxes pelloria-sim --find writes."""
import pandas as pd
import pytest

from conftest import pelloria

VARY = {"cbowl-gain": (0, 400), "cbowl_breed_life": (0, 1500), "pbowl-limit": (0, 200)}


def test_find_equals_summary_and_boxes(sim):
    summary, boxes = sim.folder / "summary.csv", sim.folder / "boxes.csv"
    varies = [a for name, (lo, hi) in VARY.items()
              for a in ("--vary", f"{name.replace('_', '-')}={lo}:{hi}")]
    done = sim("--find", "cbowls_final>=60", *varies, "--samples", 60, "--rounds", 2,
               "--runs", 2, "--steps", 300, "--clock-start", 1700000000, "--jobs", 1,
               "--summary", summary, "--boxes", boxes)
    assert done.returncode == 0, done.stderr
    got_summary, got_boxes = pelloria.find(
        "cbowls_final>=60", VARY, 60, rounds=2, runs=2, steps=300, clock_start=1700000000,
        jobs=2)
    read = lambda path: pd.read_csv(path, float_precision="round_trip")
    pd.testing.assert_frame_equal(got_summary, read(summary), check_exact=True)
    pd.testing.assert_frame_equal(got_boxes, read(boxes), check_exact=True)
    assert len(got_boxes) > 0


@pytest.mark.parametrize("outcome,kwargs,error,says", [
    ("thriving", {}, ValueError, "is not an outcome"),
    ("pbowls_median>=3", {}, ValueError, "is not a metric of the summary"),
    ("coexist>=2", {}, ValueError, "outside the range of coexist"),
    ("coexist", {"rounds": 0}, ValueError, "rounds"),
    ("coexist", {"peel_alpha": 0.7}, ValueError, "peel_alpha"),
    ("coexist", {"vary": {}}, ValueError, "vary"),
])
def test_find_refuses_bad_input(outcome, kwargs, error, says):
    args = {"vary": {"pbowl-limit": (0, 200)}, "samples": 5, "steps": 10, **kwargs}
    with pytest.raises(error, match=says):
        pelloria.find(outcome, **args)
