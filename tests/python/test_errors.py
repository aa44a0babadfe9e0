# SPDX-License-Identifier: MIT
"""Bad input raises ValueError with the runner's own message, or TypeError."""
import pytest

from conftest import pelloria

# A call of the module and the runner's arguments for the same mistake.
SAME_MISTAKE = [
    (lambda: pelloria.World(pbowl_limit=513), ["--set", "pbowl-limit=513"]),
    (lambda: pelloria.World(step_interval=15), ["--set", "step-interval=15"]),
    (lambda: pelloria.World(**{"pbowl-speed": -1}), ["--set", "pbowl-speed=-1"]),
    (lambda: pelloria.World(colour=3), ["--set", "colour=3"]),
    (lambda: pelloria.World(pbowl_limit=2, **{"pbowl-limit": 3}),
     ["--set", "pbowl-limit=2", "--set", "pbowl-limit=3"]),
    (lambda: pelloria.World(frame="huge"), ["--frame", "huge"]),
    (lambda: pelloria.World(frame="mid\nx\x7f"), ["--frame", "mid\nx\x7f"]),
    (lambda: pelloria.World(clock_start=-1), ["--clock-start", "-1"]),
    (lambda: pelloria.World(clock_start=2**70), ["--clock-start", str(2**70)]),
    (lambda: pelloria.run(-5), ["--steps", "-5"]),
    (lambda: pelloria.run(2**31), ["--steps", str(2**31)]),
    (lambda: pelloria.sweep({"pbowl-limit": [10, 600]}), ["--sweep", "pbowl-limit=10,600"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10, 10]}), ["--sweep", "pbowl-limit=10,10"]),
    (lambda: pelloria.sweep({"speed": [1]}), ["--sweep", "speed=1"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10]}, pbowl_limit=3),
     ["--sweep", "pbowl-limit=10", "--set", "pbowl-limit=3"]),
    (lambda: pelloria.sweep({"pbowl-limit": range(0, 101), "cbowl-gain": range(0, 100)},
                            runs=1000),
     ["--sweep", "pbowl-limit=0:100:1", "--sweep", "cbowl-gain=0:99:1", "--runs", "1000"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10]}, runs=0), ["--sweep", "pbowl-limit=10",
                                                             "--runs", "0"]),
    (lambda: pelloria.sweep({"pbowl-limit": [10]}, jobs=257), ["--sweep", "pbowl-limit=10",
                                                               "--jobs", "257"]),
]


@pytest.mark.parametrize("call, args", SAME_MISTAKE)
def test_value_errors_carry_the_runners_message(sim, call, args):
    done = sim(*args, "--summary" if "--sweep" in args else "--csv", sim.folder / "out.csv")
    assert done.returncode == 2
    with pytest.raises(ValueError) as error:
        call()
    assert "pelloria-sim: " + str(error.value) + "\n" == done.stderr


TYPE_MISTAKES = [
    (lambda: pelloria.World(pbowl_limit="60"), "pbowl-limit must be a whole number (int), not str"),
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
]


@pytest.mark.parametrize("call, message", TYPE_MISTAKES)
def test_wrong_types_raise_type_error(call, message):
    with pytest.raises(TypeError, match=message.replace("(", r"\(").replace(")", r"\)")):
        call()


def test_numpy_integers_and_ranges_are_whole_numbers():
    import numpy as np

    world = pelloria.World(clock_start=np.int64(5), pbowl_limit=np.int32(30))
    world.step(np.uint16(3))
    assert world.step_count == 3
    summary = pelloria.sweep({"pbowl-limit": np.arange(10, 31, 10)}, steps=10, clock_start=1)
    assert list(summary["pbowl-limit"]) == [10, 20, 30]


def test_steps_past_the_last_a_run_has_are_refused():
    world = pelloria.World(clock_start=1)
    with pytest.raises(ValueError, match=r"^step: n: '-1' is out of range"):
        world.step(-1)
    with pytest.raises(ValueError, match=r"from 0 to 2147483647$"):
        world.step(2**31)
    assert world.step_count == 0


def test_mistakes_only_python_can_make():
    with pytest.raises(ValueError, match="^--sweep: no setting to sweep; give at least one$"):
        pelloria.sweep({})
    with pytest.raises(ValueError, match="^--sweep pbowl-limit: no values given$"):
        pelloria.sweep({"pbowl-limit": []})
    # The runner would read the name up to '='; the module names it whole.
    with pytest.raises(ValueError, match="^--set: unknown setting 'a=b'; the settings are "):
        pelloria.World(**{"a=b": 3})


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
