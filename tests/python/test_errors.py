# SPDX-License-Identifier: MIT
"""Bad input raises ValueError naming the argument as the caller wrote it, or TypeError."""
import os
import pwd
import shutil
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

from conftest import pelloria

SETTINGS_ARE = "; the settings are "
VARY = {"pbowl-limit": (20, 200), "cbowl-speed": (1, 10)}

# A call, the start of its message (the whole message unless it ends with SETTINGS_ARE),
# and the runner's arguments for the same mistake, where it has one.
MISTAKES = [
    (lambda: pelloria.run(10, pbowl_limit=9999),
     "pbowl_limit=9999 is out of range; it accepts a whole number from 0 to 512",
     ["--set", "pbowl-limit=9999"]),
    (lambda: pelloria.World(step_interval=15),
     "step_interval=15 is not a multiple of 10; it accepts a multiple of 10 from 10 to 200 "
     "(milliseconds)", ["--set", "step-interval=15"]),
    (lambda: pelloria.World(**{"pbowl-speed": -1}),
     "pbowl-speed=-1 is out of range; it accepts a whole number from 1 to 20",
     ["--set", "pbowl-speed=-1"]),
    (lambda: pelloria.World(colour=3), "colour=3: no setting is called 'colour'" + SETTINGS_ARE,
     ["--set", "colour=3"]),
    (lambda: pelloria.World(**{"a=b": 3}), "a=b=3: no setting is called 'a=b'" + SETTINGS_ARE,
     None),
    (lambda: pelloria.World(pbowl_limit=2, **{"pbowl-limit": 3}),
     "pbowl-limit=3: pbowl-limit is given more than once",
     ["--set", "pbowl-limit=2", "--set", "pbowl-limit=3"]),
    (lambda: pelloria.World(frame="huge"),
     "frame='huge' is not an arena size; it accepts small, mid or large", ["--frame", "huge"]),
    (lambda: pelloria.World(frame="mid\nx\x7f"),
     r"frame='mid\nx\x7f' is not an arena size; it accepts small, mid or large",
     ["--frame", "mid\nx\x7f"]),
    (lambda: pelloria.World(graph_scale=200),
     "graph_scale=200 is not a graph scale; it accepts 100, 300 or 600",
     ["--graph-scale", "200"]),
    (lambda: pelloria.World(clock_start=-1),
     "clock_start=-1 is out of range; it accepts a whole number from 0 to 4611686018427387903",
     ["--clock-start", "-1"]),
    (lambda: pelloria.World(clock_start=2**70),
     f"clock_start={2**70} is out of range; it accepts a whole number from 0 to "
     "4611686018427387903", ["--clock-start", str(2**70)]),
    (lambda: pelloria.run(-5), "steps=-5 is out of range; it accepts a whole number from 0 to "
     "2147483647", ["--steps", "-5"]),
    (lambda: pelloria.run(2**31), f"steps={2**31} is out of range; it accepts a whole number "
     "from 0 to 2147483647", ["--steps", str(2**31)]),
    (lambda: pelloria.run(10, every=0), "every=0 is out of range; it accepts a whole number "
     "from 1 to 2147483647", ["--csv-every", "0"]),
    (lambda: pelloria.World(clock_start=1).step(-1),
     "n=-1 is out of range; it accepts a whole number from 0 to 2147483647", None),
    (lambda: pelloria.sweep({"pbowl-limit": [10, 600]}),
     "axes['pbowl-limit'] value 600 is out of range; it accepts a whole number from 0 to 512",
     ["--sweep", "pbowl-limit=10,600"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10, 10]}), "axes['pbowl-limit'] holds 10 more "
     "than once", ["--sweep", "pbowl-limit=10,10"]),
    (lambda: pelloria.sweep({"speed": [1]}), "axes: no setting is called 'speed'" + SETTINGS_ARE,
     ["--sweep", "speed=1"]),
    (lambda: pelloria.sweep({"pbowl_limit": [10]}, pbowl_limit=3),
     "axes['pbowl_limit']: pbowl-limit is also given as a keyword argument",
     ["--sweep", "pbowl-limit=10", "--set", "pbowl-limit=3"]),
    # One setting under Python's two spellings is one setting given twice.
    (lambda: pelloria.sweep({"pbowl_limit": [10], "pbowl-limit": [20]}),
     "axes['pbowl-limit']: pbowl-limit is given more than once",
     ["--sweep", "pbowl-limit=10", "--sweep", "pbowl-limit=20"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10]}, **{"pbowl_limit": 3}),
     "axes['pbowl-limit']: pbowl-limit is also given as a keyword argument",
     ["--sweep", "pbowl-limit=10", "--set", "pbowl-limit=3"]),
    (lambda: pelloria.experiment("lhs", {"pbowl_limit": (20, 100), "pbowl-limit": (30, 90)}, 4),
     "vary['pbowl-limit']: pbowl-limit is given more than once",
     ["--design", "lhs", "--vary", "pbowl-limit=20:100", "--vary", "pbowl-limit=30:90",
      "--samples", "4"]),
    (lambda: pelloria.experiment(pd.DataFrame({"pbowl-limit": [20]}), {}, None, pbowl_limit=3),
     "design: the column 'pbowl-limit' is also given as a keyword argument", None),
    (lambda: pelloria.sweep({"pbowl-limit": range(0, 101), "cbowl-gain": range(0, 100)},
                            runs=1000),
     "sweep: the grid has more than 1000000 runs",
     ["--sweep", "pbowl-limit=0:100:1", "--sweep", "cbowl-gain=0:99:1", "--runs", "1000"]),
    (lambda: pelloria.sweep({}), "axes: no setting to sweep; give at least one", None),
    (lambda: pelloria.sweep({"pbowl-limit": []}), "axes['pbowl-limit'] holds no values", None),
    (lambda: pelloria.sweep({"pbowl-limit": [10]}, runs=0),
     "runs=0 is out of range; it accepts a whole number from 1 to 1000000",
     ["--sweep", "pbowl-limit=10", "--runs", "0"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10]}, jobs=257),
     "jobs=257 is out of range; it accepts a whole number from 1 to 256",
     ["--sweep", "pbowl-limit=10", "--jobs", "257"]),
    (lambda: pelloria.experiment("halton", VARY, 4),
     "design='halton' is not 'lhs', 'sobol', 'morris' or a pandas DataFrame", None),
    (lambda: pelloria.experiment("lhs", {}, 4),
     "design='lhs' needs at least one setting and its (lo, hi) in vary",
     ["--design", "lhs", "--samples", "4"]),
    # A value out of range is refused before the design's rules, as in the runner.
    (lambda: pelloria.experiment("lhs", {}, 0),
     "samples=0 is out of range; it accepts a whole number from 1 to 1000000",
     ["--design", "lhs", "--samples", "0"]),
    (lambda: pelloria.experiment("morris", {"pbowl-limit": (20, 200)}, 4),
     "design='morris' needs at least two vary settings; one alone has no indices to compare",
     ["--design", "morris", "--vary", "pbowl-limit=20:200", "--samples", "4"]),
    (lambda: pelloria.experiment("lhs", VARY, None), "design='lhs' needs a number of samples",
     ["--design", "lhs", "--vary", "pbowl-limit=20:200"]),
    (lambda: pelloria.experiment("lhs", {"pbowl-limit": (50, 50)}, 4),
     "vary['pbowl-limit']: lo must be less than hi in (50, 50)",
     ["--design", "lhs", "--vary", "pbowl-limit=50:50", "--samples", "4"]),
    (lambda: pelloria.experiment("lhs", {"step_interval": (10, 19)}, 4),
     "vary['step_interval']=(10, 19) holds fewer than two values; it accepts a multiple of 10 "
     "from 10 to 200 (milliseconds)",
     ["--design", "lhs", "--vary", "step-interval=10:19", "--samples", "4"]),
    (lambda: pelloria.experiment("lhs", VARY, 4, pbowl_limit=30),
     "vary['pbowl-limit']: pbowl-limit is also given as a keyword argument",
     ["--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4",
      "--set", "pbowl-limit=30"]),
    (lambda: pelloria.experiment("lhs", VARY, 4, levels=6), "levels=6 needs design='morris'",
     ["--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4", "--levels", "6"]),
    # A keyword given at its default is given, as the runner's option is.
    (lambda: pelloria.experiment("sobol", VARY, 4, levels=4), "levels=4 needs design='morris'",
     ["--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "4", "--levels", "4"]),
    (lambda: pelloria.experiment("sobol", VARY, 4, bootstrap=0),
     "bootstrap=0 is out of range; it accepts a whole number from 1 to 1000000",
     ["--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "4", "--bootstrap", "0"]),
    (lambda: pelloria.experiment("morris", VARY, 4, levels=5),
     "levels=5 is odd; morris needs an even number of levels",
     ["--design", "morris", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "4", "--levels", "5"]),
    (lambda: pelloria.experiment("lhs", VARY, 4, second_order=True),
     "second_order=True needs design='sobol'",
     ["--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4", "--second-order"]),
    (lambda: pelloria.experiment("lhs", VARY, 1000000, runs=2),
     "experiment: the design has more than 1000000 runs",
     ["--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "1000000",
      "--runs", "2"]),
    (lambda: pelloria.experiment(pd.DataFrame({"pbowl-limit": [1]}), {}, 4),
     "samples cannot be used with a DataFrame design; its rows are the design", None),
    (lambda: pelloria.experiment(pd.DataFrame({"pbowl-limit": [1]}), {}, None, levels=4),
     "levels cannot be used with a DataFrame design; its rows are the design", None),
]


@pytest.mark.parametrize("call, message, runner", MISTAKES)
def test_value_errors_name_the_argument_as_python_wrote_it(sim, call, message, runner):
    with pytest.raises(ValueError) as error:
        call()
    text = str(error.value)
    if message.endswith(SETTINGS_ARE):
        assert text.startswith(message) and "pbowl-limit" in text[len(message):]
    else:
        assert text == message
    assert "--" not in text and "\n" not in text
    if runner is not None:
        # The same values are refused by the runner: both read the same table rows.
        output = "--summary" if {"--sweep", "--design"} & set(runner) else "--csv"
        done = sim(*runner, output, sim.folder / "out.csv")
        assert done.returncode == 2, done.stderr


TYPE_MISTAKES = [
    (lambda: pelloria.World(pbowl_limit="60"), "pbowl_limit must be a whole number (int), not str"),
    (lambda: pelloria.World(pbowl_limit=60.0), "not float"),
    (lambda: pelloria.World(pbowl_limit=True), "not bool"),
    (lambda: pelloria.World(frame=1), "frame must be a str or None, not int"),
    (lambda: pelloria.World(clock_start="now"), "clock_start must be a whole number"),
    (lambda: pelloria.run("10"), "steps must be a whole number"),
    (lambda: pelloria.World().step(1.5), "n must be a whole number"),
    (lambda: pelloria.sweep([("pbowl-limit", [1])]), "axes must be a dict"),
    (lambda: pelloria.sweep({"pbowl-limit": "20"}), "must be an iterable of whole numbers"),
    (lambda: pelloria.sweep({"pbowl-limit": 20}), "must be an iterable of whole numbers"),
    (lambda: pelloria.sweep({"pbowl-limit": [20, None]}), "not NoneType"),
    (lambda: pelloria.sweep({1: [20]}), "a setting's name must be a str, not int"),
    (lambda: pelloria.experiment("lhs", {"pbowl-limit": 20}, 4), "must be a pair (lo, hi)"),
    (lambda: pelloria.experiment(3, VARY, 4), "design must be a str, not int"),
    (lambda: pelloria.experiment("sobol", VARY, 4, second_order="yes"),
     "second_order must be True or False (bool), not str"),
    (lambda: pelloria.experiment("sobol", VARY, 4, second_order=1), "second_order must be"),
    (lambda: pelloria.experiment("sobol", VARY, 4, second_order=None), "not NoneType"),
    (lambda: pelloria.experiment(pd.DataFrame({"pbowl-limit": [20]}), {}, None,
                                 second_order="yes"), "second_order must be"),
]


@pytest.mark.parametrize("call, message", TYPE_MISTAKES)
def test_wrong_types_raise_type_error(call, message):
    with pytest.raises(TypeError, match=message.replace("(", r"\(").replace(")", r"\)")):
        call()


def test_a_numpy_bool_is_a_flag():
    # True: refused as the runner refuses --second-order with lhs.
    with pytest.raises(ValueError, match="second_order"):
        pelloria.experiment("lhs", VARY, 4, second_order=np.int64(1) == 1)


def test_numpy_integers_and_ranges_are_whole_numbers():
    world = pelloria.World(clock_start=np.int64(5), pbowl_limit=np.int32(30))
    world.step(np.uint16(3))
    assert world.step_count == 3
    summary = pelloria.sweep({"pbowl-limit": np.arange(10, 31, 10)}, steps=10, clock_start=1)
    assert list(summary["pbowl-limit"]) == [10, 20, 30]


def test_a_refused_step_leaves_the_world_as_it_was():
    world = pelloria.World(clock_start=1)
    with pytest.raises(ValueError):
        world.step(2**31)
    assert world.step_count == 0


@pytest.mark.parametrize("call, message", [
    (lambda: pelloria.World(frame="mid\x00x"), r"frame: 'mid\x00x' holds a NUL character"),
    (lambda: pelloria.World(**{"pbowl-limit\x00x": 3}),
     r"a setting's name: 'pbowl-limit\x00x' holds a NUL character"),
    (lambda: pelloria.sweep({"pbowl-limit\x00": [1]}),
     r"a setting's name: 'pbowl-limit\x00' holds a NUL character"),
])
def test_a_nul_in_a_string_is_refused_whole(call, message):
    with pytest.raises(ValueError) as error:
        call()
    assert str(error.value) == message


LIMITED_SWEEP = """
import pelloria
try:
    pelloria.sweep({"pbowl-limit": list(range(20, 60))}, steps=200, clock_start=1, jobs=12)
    print("ran")
except Exception as error:
    print(type(error).__name__, error)
"""


@pytest.mark.parametrize("processes, expected", [
    # Not even the thread that runs the call.
    (1, "RuntimeError cannot start the thread that runs the call (Resource temporarily "
        "unavailable)"),
    # The call's thread, and some of the workers.
    (4, "ValueError --jobs: only "),
])
def test_threads_the_system_refuses_are_said_in_one_line(processes, expected):
    # A limit on processes binds only users other than root, so the call runs as
    # nobody, which owns no other process.
    runuser = shutil.which("runuser")
    if os.geteuid() != 0 or runuser is None:
        pytest.skip("needs root and runuser to run the call as another user under a process limit")
    try:
        pwd.getpwnam("nobody")
    except KeyError:
        pytest.skip("needs the user nobody to run the call under a process limit")
    env = {"PYTHONPATH": os.environ.get("PYTHONPATH", ""), "PATH": os.environ["PATH"]}
    # A build in a folder only root may enter cannot be imported by nobody.
    if subprocess.run([runuser, "-u", "nobody", "--", sys.executable, "-c", "import pelloria"],
                      capture_output=True, timeout=60, check=False, env=env).returncode != 0:
        pytest.skip("the user nobody cannot import this build's module from where it lies")
    child = subprocess.run(
        [runuser, "-u", "nobody", "--", "bash", "-c",
         f'ulimit -u {processes} && exec "$0" -c "$1"', sys.executable, LIMITED_SWEEP],
        capture_output=True, text=True, timeout=120, check=False, env=env)
    assert child.returncode == 0, child.stderr
    lines = child.stdout.splitlines()
    assert len(lines) == 1 and lines[0].startswith(expected), child.stdout + child.stderr
