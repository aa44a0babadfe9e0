# SPDX-License-Identifier: MIT
"""experiment() gives the summary and indices pelloria-sim --design writes."""
import pandas as pd
import pytest

from conftest import pelloria, read_summary

def read_indices(path):
    """An indices file with each number read back as the double it was written from,
    which pandas' default parser misses in the last digits."""
    return pd.read_csv(path, float_precision="round_trip")


VARY = {"pbowl-limit": (20, 200), "cbowl_speed": (1, 10), "cbowl-breed-life": (100, 900)}


@pytest.mark.parametrize("design,samples,extra,kwargs", [
    ("sobol", 16, ["--second-order"], {"second_order": True}),
    ("morris", 6, ["--levels", 6, "--design-seed", 9], {"levels": 6, "design_seed": 9}),
])
def test_experiment_equals_summary_and_indices(sim, design, samples, extra, kwargs):
    summary, indices = sim.folder / "summary.csv", sim.folder / "indices.csv"
    varies = [a for name, (lo, hi) in VARY.items()
              for a in ("--vary", f"{name.replace('_', '-')}={lo}:{hi}")]
    done = sim("--design", design, *varies, "--samples", samples, "--runs", 2, *extra,
               "--steps", 1500, "--clock-start", 1700000000, "--set", "cbowl-gain=40",
               "--jobs", 1, "--summary", summary, "--indices", indices)
    assert done.returncode == 0, done.stderr
    got_summary, got_indices = pelloria.experiment(
        design, VARY, samples, runs=2, steps=1500, clock_start=1700000000, jobs=2,
        cbowl_gain=40, **kwargs)
    pd.testing.assert_frame_equal(got_summary, read_summary(summary), check_exact=True)
    pd.testing.assert_frame_equal(got_indices, read_indices(indices), check_exact=True)
    assert set(got_indices["parameter"]) >= {"pbowl-limit", "cbowl-speed", "(seed)"}


@pytest.mark.parametrize("design,samples,extra,kwargs", [
    ("morris", 3, [], {}),
    ("sobol", 4, [], {}),
    ("sobol", 4, ["--bootstrap", 50], {"bootstrap": 50}),
])
def test_keywords_left_out_are_the_runners_options_left_out(sim, design, samples, extra, kwargs):
    """Runs, steps, levels and bootstrap left out take the runner's defaults."""
    summary, indices = sim.folder / "summary.csv", sim.folder / "indices.csv"
    varies = [a for name, (lo, hi) in VARY.items()
              for a in ("--vary", f"{name.replace('_', '-')}={lo}:{hi}")]
    done = sim("--design", design, *varies, "--samples", samples, *extra,
               "--clock-start", 1700000000, "--summary", summary, "--indices", indices)
    assert done.returncode == 0, done.stderr
    got_summary, got_indices = pelloria.experiment(design, VARY, samples, clock_start=1700000000,
                                                   **kwargs)
    pd.testing.assert_frame_equal(got_summary, read_summary(summary), check_exact=True)
    pd.testing.assert_frame_equal(got_indices, read_indices(indices), check_exact=True)


def test_one_run_three_shards_and_python_give_the_same_indices(sim):
    """The README's Sobol study, smaller: run whole, run as 3 shards merged, and
    run from Python, it gives the same indices."""
    design = ["--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
              "--vary", "cbowl-breed-life=100:900", "--samples", 8, "--runs", 2,
              "--steps", 2000, "--clock-start", 1700000000]
    out = sim.folder
    done = sim(*design, "--jobs", 2, "--summary", out / "runs.csv",
               "--indices", out / "indices.csv")
    assert done.returncode == 0, done.stderr
    parts = [out / f"part{k}.csv" for k in range(3)]
    for k, part in enumerate(parts):
        done = sim(*design, "--jobs", 1, "--shard", f"{k}/3", "--summary", part)
        assert done.returncode == 0, done.stderr
    done = sim(*design, "--merge", "--summary", out / "merged.csv",
               "--indices", out / "merged-indices.csv", *parts)
    assert done.returncode == 0, done.stderr
    whole = (out / "indices.csv").read_bytes()
    assert (out / "merged-indices.csv").read_bytes() == whole
    assert (out / "merged.csv").read_bytes() == (out / "runs.csv").read_bytes()

    _, indices = pelloria.experiment(
        "sobol", {"pbowl-limit": (20, 200), "cbowl-speed": (1, 10), "cbowl-breed-life": (100, 900)},
        8, runs=2, steps=2000, clock_start=1700000000, jobs=2)
    pd.testing.assert_frame_equal(indices, read_indices(out / "indices.csv"), check_exact=True)
    # Something was analysed: a varied setting has a first-order index.
    assert indices["S1"].notna().any()


def test_dataframe_design_equals_file_design(sim):
    path = sim.folder / "design.csv"
    frame = pd.DataFrame({"cbowl-speed": [3, 7, 12], "pbowl-limit": [100, 40, 300]})
    frame.to_csv(path, index=False)
    summary, written = sim.folder / "summary.csv", sim.folder / "indices.csv"
    done = sim("--design", path, "--runs", 2, "--steps", 500, "--clock-start", 3,
               "--summary", summary, "--indices", written)
    assert done.returncode == 0, done.stderr
    got, indices = pelloria.experiment(frame, {}, None, runs=2, steps=500, clock_start=3)
    pd.testing.assert_frame_equal(got, read_summary(summary), check_exact=True)
    # A file design's indices follow the runner's: with two runs, the seed's share.
    pd.testing.assert_frame_equal(indices, read_indices(written), check_exact=True)
    assert set(indices["parameter"]) >= {"(seed)"}


@pytest.mark.parametrize("call,message", [
    (lambda: pelloria.experiment("sobol", VARY, 12), "not a power of two"),
    (lambda: pelloria.experiment("sobol", VARY, 1), "one base point"),
    (lambda: pelloria.experiment("morris", VARY, 1), "one trajectory"),
    (lambda: pelloria.experiment("morris", {"pbowl-limit": (20, 200)}, 4), "at least two"),
    (lambda: pelloria.experiment("lhs", {"pbowl-limit": (20, 900)}, 4), "out of range"),
    (lambda: pelloria.experiment(pd.DataFrame({"pbowl-size": [1]}), {}, None),
     "unknown column 'pbowl-size'"),
])
def test_bad_designs_raise_value_error(call, message):
    with pytest.raises(ValueError, match=message):
        call()
