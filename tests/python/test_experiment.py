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


def summary_text(frame):
    """A summary frame written as the runner writes --summary: means to three places,
    an extinction step that never came as an empty cell."""
    return frame.to_csv(index=False, float_format="%.3f", lineterminator="\n").encode()


# A design as pandas, numpy or R leaves it: floats for whole numbers, names with
# underscores; R quotes its header.
FRAMES = [
    pd.DataFrame({"cbowl-speed": [3, 7, 12], "pbowl-limit": [100, 40, 300]}),
    pd.DataFrame({"cbowl_speed": [3.0, 7.0, 12.0], "pbowl_limit": [1e2, 40.0, 300.0]}),
]


@pytest.mark.parametrize("frame", FRAMES)
def test_dataframe_design_is_the_runners_file_design_to_the_byte(sim, frame):
    """experiment() takes a DataFrame alone, without vary or samples; its summary is
    the runner's of the same design as a file, byte for byte, whether pandas or R
    wrote the file."""
    pandas_file, r_file = sim.folder / "design.csv", sim.folder / "r.csv"
    frame.to_csv(pandas_file, index=False)
    names = ",".join(f'"{name}"' for name in frame.columns)
    rows = "".join(",".join(str(v) for v in row) + "\n" for row in frame.itertuples(index=False))
    r_file.write_text(names + "\n" + rows)
    got, _ = pelloria.experiment(frame, runs=2, steps=500, clock_start=3)
    for path in (pandas_file, r_file):
        summary = sim.folder / "summary.csv"
        done = sim("--design", path, "--runs", 2, "--steps", 500, "--clock-start", 3,
                   "--summary", summary)
        assert done.returncode == 0, done.stderr
        assert summary_text(got) == summary.read_bytes(), path
    assert list(got.columns[1:3]) == ["cbowl-speed", "pbowl-limit"]
    assert list(got["pbowl-limit"]) == [100, 100, 40, 40, 300, 300]


def test_generated_design_is_the_runners_to_the_byte(sim):
    summary = sim.folder / "summary.csv"
    done = sim("--design", "lhs", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-gain=5:60",
               "--samples", 6, "--runs", 2, "--steps", 800, "--clock-start", 11,
               "--summary", summary)
    assert done.returncode == 0, done.stderr
    got, _ = pelloria.experiment("lhs", {"pbowl_limit": (20, 200), "cbowl_gain": (5, 60)}, 6,
                                 runs=2, steps=800, clock_start=11)
    assert summary_text(got) == summary.read_bytes()


# The errors of a DataFrame design name its column as written and its row by
# position, from 0 as the summary's row column counts, whatever its index.
@pytest.mark.parametrize("frame,error,message", [
    (pd.DataFrame({"pbowl_limit": [40.0, 100.0, 60.0, 40.5]}), ValueError,
     "design column 'pbowl_limit', row 3: 40.5 is not a whole number; it accepts a whole "
     "number from 0 to 512"),
    (pd.DataFrame({"pbowl_limit": [40, 40.5]}, index=[7, 9]), ValueError,
     "design column 'pbowl_limit', row 1: 40.5 is not a whole number"),
    (pd.DataFrame({"cbowl-speed": [3, None]}), ValueError,
     "design column 'cbowl-speed', row 1: nan is not a whole number"),
    (pd.DataFrame({"pbowl_limit": [600.0]}), ValueError,
     "design column 'pbowl_limit', row 0: 600.0 is out of range; it accepts a whole number "
     "from 0 to 512"),
    (pd.DataFrame({"pbowl_limit": [2**70]}, dtype=object), ValueError,
     f"design column 'pbowl_limit', row 0: {2**70} is out of range"),
    (pd.DataFrame({"step_interval": [100, 15.0]}), ValueError,
     "design column 'step_interval', row 1: 15.0 is not a multiple of 10"),
    (pd.DataFrame({"pbowl_limit": [40], "pbowl-limit": [50]}), ValueError,
     "design column 'pbowl-limit': pbowl-limit is given more than once"),
    (pd.DataFrame({"pbowl-size": [1]}), ValueError, "design: no setting is called 'pbowl-size'"),
    (pd.DataFrame({"pbowl-limit": []}), ValueError,
     "design: the DataFrame has no rows; each row is a design row"),
    (pd.DataFrame(), ValueError, "design: the DataFrame has no columns; each names a setting"),
    (pd.DataFrame({"pbowl_limit": ["40"]}), TypeError,
     "design column 'pbowl_limit', row 0 must be a whole number (an int or a whole float), "
     "not str"),
    (pd.DataFrame({"pbowl_limit": [True]}), TypeError,
     "design column 'pbowl_limit', row 0 must be a whole number (an int or a whole float), "
     "not bool"),
])
def test_dataframe_mistakes_name_the_column_and_the_row(frame, error, message):
    with pytest.raises(error) as raised:
        pelloria.experiment(frame, steps=10)
    assert str(raised.value).startswith(message)
    assert "--" not in str(raised.value) and "line" not in str(raised.value)


def test_bootstrap_changes_the_intervals_alone_and_the_same_each_time():
    def indices(bootstrap):
        return pelloria.experiment("sobol", VARY, 8, steps=1000, clock_start=1700000000,
                                   bootstrap=bootstrap)[1]

    few, again, many = indices(20), indices(20), indices(400)
    pd.testing.assert_frame_equal(few, again, check_exact=True)
    conf = [name for name in few.columns if name.endswith("_conf")]
    assert conf
    pd.testing.assert_frame_equal(few.drop(columns=conf), many.drop(columns=conf),
                                  check_exact=True)
    # An interval of 0 stays 0 however many resamples: a metric the setting does
    # not move.
    analysed = few["S1_conf"] > 0
    assert analysed.sum() >= 10
    assert (few.loc[analysed, "S1_conf"] != many.loc[analysed, "S1_conf"]).all()


@pytest.mark.filterwarnings("ignore:.* is the same in every run:RuntimeWarning")
def test_frame_large_is_the_runners_frame_large(sim):
    summary, indices = sim.folder / "summary.csv", sim.folder / "indices.csv"
    done = sim("--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
               "--samples", 4, "--steps", 600, "--frame", "large", "--clock-start", 5,
               "--summary", summary, "--indices", indices)
    assert done.returncode == 0, done.stderr
    vary = {"pbowl-limit": (20, 200), "cbowl-speed": (1, 10)}
    large, large_indices = pelloria.experiment("sobol", vary, 4, steps=600, clock_start=5,
                                               frame="large")
    assert summary_text(large) == summary.read_bytes()
    pd.testing.assert_frame_equal(large_indices, read_indices(indices), check_exact=True)
    # The arena's size was taken: the same design in the default arena runs otherwise.
    mid, _ = pelloria.experiment("sobol", vary, 4, steps=600, clock_start=5)
    assert not mid.equals(large)


def test_progress_draws_the_runners_bar_on_sys_stderr(capsys):
    frame = pd.DataFrame({"pbowl-limit": [40, 60, 80]})
    pelloria.experiment(frame, runs=2, steps=200, clock_start=1, progress=True)
    out, err = capsys.readouterr()
    assert out == ""
    # Redrawn in place from none done to all six runs, and the line ended.
    draws = err.split("\r")
    assert draws[0] == "" and err.endswith("\n") and err.count("\n") == 1
    assert draws[1].startswith("[........................]   0% 0/6 runs, 0 runs/s")
    assert draws[-1].startswith("[########################] 100% 6/6 runs, ")
    assert draws[-1].rstrip().endswith(" in all")
    pelloria.experiment(frame, runs=2, steps=200, clock_start=1)
    pelloria.experiment(frame, runs=2, steps=200, clock_start=1, progress=False)
    assert capsys.readouterr() == ("", "")


def test_progress_is_a_flag():
    with pytest.raises(TypeError, match="progress must be True or False"):
        pelloria.experiment(pd.DataFrame({"pbowl-limit": [40]}), progress=1)


def test_dataframe_design_gets_the_runners_indices(sim):
    path = sim.folder / "design.csv"
    frame = pd.DataFrame({"cbowl-speed": [3, 7, 12], "pbowl-limit": [100, 40, 300]})
    frame.to_csv(path, index=False)
    summary, written = sim.folder / "summary.csv", sim.folder / "indices.csv"
    done = sim("--design", path, "--runs", 2, "--steps", 500, "--clock-start", 3,
               "--summary", summary, "--indices", written)
    assert done.returncode == 0, done.stderr
    got, indices = pelloria.experiment(frame, runs=2, steps=500, clock_start=3)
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
     "no setting is called 'pbowl-size'"),
])
def test_bad_designs_raise_value_error(call, message):
    with pytest.raises(ValueError, match=message):
        call()
