# SPDX-License-Identifier: MIT
"""help(pelloria): the summary names all the module holds, and the settings list
gives the defaults that a reset seeds the world with."""
import inspect
import re

import pytest

from conftest import pelloria

CLOCK = 1700000000


def summary():
    """The names the module's docstring sums up, as written ("World", "run()")."""
    return re.findall(r"^(\w+(?:\(\))?) -- ", pelloria.__doc__, re.M)


def listed_settings():
    """Each setting of the docstring's list: its default and the step between values.
    An entry may go on under its column on the lines that follow."""
    entries = []
    for line in pelloria.__doc__.splitlines():
        entry = re.match(r"^    ([a-z-]+) +(.*)$", line)
        if entry:
            entries.append([entry[1], entry[2]])
        elif entries and re.match(r"^ {6,}\S", line):
            entries[-1][1] += " " + line.strip()
    rows = [(name, re.fullmatch(r"(.*); default (\d+)", text)) for name, text in entries]
    return {name: (int(row[2]), int(re.match(r"(?:a multiple of (\d+))?", row[1])[1] or 1))
            for name, row in rows if row}


def test_the_summary_names_every_public_function_and_class():
    public = [name for name in vars(pelloria) if not name.startswith("_")]
    written = [name if inspect.isclass(getattr(pelloria, name)) else name + "()"
               for name in public]
    assert summary() == written
    assert "experiment()" in written


def test_the_settings_list_names_every_setting():
    with pytest.raises(ValueError) as refusal:
        pelloria.World(nonesuch=1)
    names = str(refusal.value).split("the settings are ")[1].split(", ")
    assert list(listed_settings()) == names


def state_after(steps=400, **settings):
    world = pelloria.World(clock_start=CLOCK, **settings)
    world.step(steps)
    return world.state()


def test_each_listed_default_is_what_a_reset_seeds():
    listed = listed_settings()
    assert listed
    # Any setting given seeds as a reset does; with each at its listed default,
    # the world is the same whichever is given.
    reset = state_after(**{name: default for name, (default, _) in listed.items()})
    for name, (default, unit) in listed.items():
        assert state_after(**{name: default}) == reset, name
        # One value either side moves the world, so a wrong default would show.
        assert state_after(**{name: default + unit}) != reset, name
        assert state_after(**{name: default - unit}) != reset, name
