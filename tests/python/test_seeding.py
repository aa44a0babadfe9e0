# SPDX-License-Identifier: MIT
"""seeding= chooses the world a call starts from, as pelloria-sim --seeding does."""
import pandas as pd
import pytest

from conftest import pelloria, read_summary

FIRST = "first seeding (cbowl-initial-life 100, cbowl-gain 25, cbowl-breed-life 400)"


def test_a_first_seeding_sweep_equals_the_runners_and_holds_the_plain_run(sim):
    path = sim.folder / "summary.csv"
    done = sim("--sweep", "pbowl-limit=30,35", "--runs", 2, "--steps", 3000,
               "--clock-start", 1700000035, "--seeding", "first", "--summary", path)
    assert done.returncode == 0, done.stderr
    got = pelloria.sweep({"pbowl_limit": [30, 35]}, runs=2, steps=3000,
                         clock_start=1700000035, seeding="first")
    pd.testing.assert_frame_equal(got, read_summary(path), check_exact=True)
    plain = pelloria.run(3000, clock_start=1700000035)
    row = got[(got["pbowl-limit"] == 35) & (got["replicate"] == 0)].iloc[0]
    assert row["pbowls_final"] == plain["pbowls"].iloc[-1]
    assert row["pbowls_min"] == plain["pbowls"].min()
    assert row["cbowls_max"] == plain["cbowls"].max()


def test_world_names_its_seeding_and_its_state_the_one_given(sim):
    assert repr(pelloria.World(clock_start=1)).endswith(f"CBOWLs, {FIRST}>")
    assert repr(pelloria.World(clock_start=1, frame="mid")).endswith("CBOWLs, reset seeding>")
    world = pelloria.World(clock_start=1700000035, seeding="reset")
    world.step(500)
    expected = sim.state("--steps", 500, "--clock-start", 1700000035, "--seeding", "reset")
    assert world.state() == expected
    assert expected["seeding"] == "reset"
    assert "seeding" not in pelloria.World(clock_start=1).state()


@pytest.mark.parametrize("call, message", [
    (lambda: pelloria.run(10, seeding="first", cbowl_gain=25),
     "cbowl-gain: seeding='first' ignores cbowl-gain (its CBOWLs carry 25); "
     "give seeding='reset' to set it"),
    (lambda: pelloria.sweep({"cbowl_breed_life": [400]}, seeding="first"),
     "axes['cbowl-breed-life']: seeding='first' ignores cbowl-breed-life (its CBOWLs carry "
     "400); give seeding='reset' to set it"),
    (lambda: pelloria.experiment("lhs", {"cbowl_initial_life": (50, 150)}, 4, seeding="first"),
     "vary['cbowl-initial-life']: seeding='first' ignores cbowl-initial-life (its CBOWLs carry "
     "100); give seeding='reset' to set it"),
    (lambda: pelloria.World(seeding="last"),
     "seeding='last' is not a seeding; it accepts first or reset"),
])
def test_a_first_seeding_refuses_the_settings_it_ignores(call, message):
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == message
