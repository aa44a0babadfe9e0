# SPDX-License-Identifier: MIT
"""A World's state, creatures, history and picture are pelloria-sim's --state and --png."""
import subprocess
import sys

import pytest

from conftest import decode_png, pelloria, runner_args

CASES = [
    # steps stepped as given; 5000 crosses a look for signals, painted whole
    ([5000], dict(clock_start=1700000035)),
    ([1, 299, 700], dict(clock_start=1700000041, frame="large", pbowl_limit=60)),
    ([0], dict(clock_start=7, frame="small", cbowl_speed=9)),
    ([2500], dict(clock_start=1700000000, pbowl_limit=300, pbowl_breed_speed=3)),
]


def stepped(chunks, kwargs):
    world = pelloria.World(**kwargs)
    for n in chunks:
        world.step(n)
    return world


@pytest.mark.parametrize("chunks, kwargs", CASES)
def test_state_creatures_and_history_equal_state_json(sim, chunks, kwargs):
    expected = sim.state("--steps", sum(chunks), *runner_args(**kwargs))
    world = stepped(chunks, kwargs)
    assert world.state() == expected
    assert world.step_count == expected["step"]
    assert world.counts == (len(expected["pbowls"]), len(expected["cbowls"]))
    for kind in ("pbowls", "cbowls"):
        records = getattr(world, kind)
        assert [dict(zip(records.dtype.names, map(int, r))) for r in records] == expected[kind]
    assert [list(map(int, entry)) for entry in world.history] == expected["history"]
    assert world.history.dtype.names == ("pbowls", "cbowls")


@pytest.mark.parametrize("chunks, kwargs", CASES)
def test_picture_equals_png(sim, chunks, kwargs):
    png = sim.png("--steps", sum(chunks), *runner_args(**kwargs))
    world = stepped(chunks, kwargs)
    picture = world.picture()
    assert picture.dtype.name == "uint8" and picture.shape[2] == 3
    assert (picture == decode_png(png)).all()
    assert world._repr_png_() == png


def test_picture_is_a_copy_and_the_world_goes_on_after_it():
    world = pelloria.World(clock_start=1700000035)
    before = world.picture()
    before[:] = 0
    world.step(10)
    assert world.picture().any()
    assert repr(world).startswith("<pelloria.World step 10: ")


@pytest.mark.parametrize("scale", [100, 600])
def test_graph_scale_draws_as_the_runners(sim, scale):
    png = decode_png(sim.png("--steps", 40, "--clock-start", 1700000035, "--graph-scale", scale))
    world = pelloria.World(clock_start=1700000035, graph_scale=scale)
    world.step(40)
    assert (world.picture() == png).all()
    plain = pelloria.World(clock_start=1700000035)
    plain.step(40)
    assert not (plain.picture() == png).all()
    # The window's command at the seeding draws the same graph from the first step on.
    changed = pelloria.World(clock_start=1700000035)
    changed.picture(graph_scale=scale)
    changed.step(40)
    assert (changed.picture() == png).all()


@pytest.mark.parametrize("value, error", [(200, ValueError), ("100", TypeError), (True, TypeError)])
def test_a_graph_scale_is_one_of_the_runners(value, error):
    with pytest.raises(error):
        pelloria.World(graph_scale=value)
    with pytest.raises(error):
        pelloria.World(clock_start=1).picture(graph_scale=value)


# Two threads whose first arrays come at the same moment, in a fresh interpreter
# that has not made an array yet; a child, so that a deadlock fails the test.
FIRST_ARRAYS = r"""
import threading, pelloria
together = threading.Barrier(2)
def picture():
    together.wait()
    pelloria.World(clock_start=1).picture()
threads = [threading.Thread(target=picture) for _ in range(2)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print("done")
"""


def test_first_arrays_made_in_two_threads_at_once():
    for _ in range(3):
        child = subprocess.run([sys.executable, "-c", FIRST_ARRAYS], capture_output=True,
                               text=True, timeout=60, check=False)
        assert (child.returncode, child.stdout) == (0, "done\n"), child.stderr


def settings_entries(text, indent):
    """name -> what it accepts, from a settings list whose entries go on under a column."""
    entries, name = {}, None
    for line in text.splitlines():
        if line.startswith(" " * indent) and not line.startswith(" " * (indent + 1)):
            name, rest = line.split(None, 1)
            entries[name] = rest.strip()
        elif name and line.startswith(" " * (indent + 2)) and line.strip():
            entries[name] += " " + line.strip()
        else:
            name = None
    return entries


def test_the_settings_list_gives_each_default_as_the_runners_help(sim):
    docs = pelloria.__doc__.split("Settings (keyword arguments, also with underscores):\n")[1]
    listed = settings_entries(docs.split("\n\n")[0], 4)
    help_text = sim("--help").stdout.split("\nSettings:\n")[1].split("\n\n")[0]
    assert listed == settings_entries(help_text, 2)
    assert len(listed) == 10
    assert listed["pbowl-limit"] == "a whole number from 0 to 512; default 35"
    assert listed["step-interval"] == \
        "a multiple of 10 from 10 to 200 (milliseconds); default 100"
