# SPDX-License-Identifier: MIT
"""Pelloria's predator-prey model: the runner pelloria-sim's C++ model in Python.

help(pelloria) lists the settings with their ranges and defaults.
"""
from typing import Iterable, Mapping, SupportsIndex

import numpy
import numpy.typing
import pandas

__version__: str

class World:
    """A world seeded as pelloria-sim seeds it, on its virtual clock.

    clock_start: seconds since 1970; None takes the current time (see clock_start).
    frame: the arena size, "small", "mid" or "large"; None as pelloria-sim without --frame.
    graph_scale: 100, 300 or 600, as pelloria-sim --graph-scale; None: 300.
    seeding: "first", the window's world at start-up, or "reset", the world after NEW
    BOWL, as pelloria-sim --seeding; None: first, unless a setting or frame is given.
    settings: by the runner's names or with underscores (pbowl_limit=60). A first seeding
    refuses the three CBOWL LIFE settings it ignores. Bad values raise ValueError naming
    the argument.
    """

    def __init__(
        self, clock_start: SupportsIndex | None = None, frame: str | None = None,
        seeding: str | None = None, graph_scale: SupportsIndex | None = None, **settings: SupportsIndex,
    ) -> None: ...
    def step(self, n: SupportsIndex = 1) -> None:
        """Runs n steps, each followed by its paint; Ctrl-C stops after a whole step.

        The GIL is released meanwhile; other threads' use of this World raises RuntimeError.
        """
    @property
    def step_count(self) -> int:
        """The steps run since the seeding."""
    @property
    def clock_start(self) -> int:
        """The virtual clock's start, in seconds since 1970."""
    @property
    def counts(self) -> tuple[int, int]:
        """The living (pbowls, cbowls)."""
    @property
    def pbowls(self) -> numpy.ndarray:
        """The living PBOWLs in slot order: int32 fields slot, x, y, vx, vy, breed_period,
        breed_counter."""
    @property
    def cbowls(self) -> numpy.ndarray:
        """The living CBOWLs in slot order: int32 fields slot, x, y, vx, vy, life,
        reset_life, life_gain, breed_life."""
    @property
    def history(self) -> numpy.ndarray:
        """The history the graph shows: int32 fields pbowls, cbowls."""
    def state(self) -> dict:
        """The world as pelloria-sim --state writes it."""
    def picture(self, graph_scale: SupportsIndex | None = None) -> numpy.typing.NDArray[numpy.uint8]:
        """What the window shows, as pelloria-sim --png draws it: (height, width, 3) RGB.

        A graph_scale (100, 300 or 600) changes the scale first, as the window's command does.
        """
    def _repr_png_(self) -> bytes: ...

def run(
    steps: SupportsIndex, clock_start: SupportsIndex | None = None, frame: str | None = None,
    seeding: str | None = None, every: SupportsIndex | None = None, progress: bool = False,
    stop_when: str | None = None, **settings: SupportsIndex,
) -> pandas.DataFrame | dict[str, numpy.ndarray]:
    """The history of a run of `steps` steps (columns step, pbowls, cbowls), as --csv.

    every=K keeps the rows of step 0, every K-th step and the last step, as --csv-every K.
    stop_when ends it at the first step where it holds, as --stop-when ('pbowls-extinct',
    'cbowls-extinct', 'any-extinct' or 'all-extinct'). A pandas DataFrame when pandas is
    installed, else a dict of int64 arrays. MemoryError at once when the history (48 bytes
    a step) is larger than the computer's memory. progress draws the runner's bar of the
    steps on sys.stderr, a line that updates in a notebook too.
    """

def sweep(
    axes: Mapping[str, Iterable[SupportsIndex]], runs: SupportsIndex | None = None,
    steps: SupportsIndex | None = None, clock_start: SupportsIndex | None = None,
    jobs: SupportsIndex | None = None, frame: str | None = None, seeding: str | None = None,
    progress: bool = False, stop_when: str | None = None,
    metrics_from: SupportsIndex | None = None, metrics: str | Iterable[str] | None = None,
    **settings: SupportsIndex,
) -> pandas.DataFrame | dict[str, numpy.ndarray]:
    """The summary of a sweep, with the columns, rows and order of --summary.

    stop_when, metrics_from and metrics are --stop-when, --metrics-from and --metrics.
    Runs on C++ threads with the GIL released; Ctrl-C stops it within a second. Each
    value is checked as it is taken, so an endless iterable stops at the first refused.
    progress draws the runner's bar of the runs on sys.stderr, as experiment's does.
    """

def calibrate(
    observed: pandas.DataFrame | Mapping[str, float | None],
    vary: Mapping[str, tuple[SupportsIndex, SupportsIndex]],
    targets: str | Iterable[str],
    particles: SupportsIndex | None = None, generations: SupportsIndex | None = None,
    min_acceptance: float | None = None, runs: SupportsIndex | None = None,
    steps: SupportsIndex | None = None, metrics_from: SupportsIndex | None = None,
    clock_start: SupportsIndex | None = None, jobs: SupportsIndex | None = None,
    seed: SupportsIndex | None = None, progress: bool = False, **settings: SupportsIndex,
) -> tuple[pandas.DataFrame | dict[str, numpy.ndarray], pandas.DataFrame | dict[str, numpy.ndarray]]:
    """The posterior and the generations of ABC-SMC, as --posterior and --generations-out write them.

    observed is a history DataFrame (step, pbowls, cbowls) or a dict of target values;
    targets names the summary's metrics compared. seed is --design-seed. Runs on C++
    threads with the GIL released; Ctrl-C stops it within a second.
    """

def experiment(
    design: str | pandas.DataFrame,
    vary: Mapping[str, tuple[SupportsIndex, SupportsIndex]] | None = None,
    samples: SupportsIndex | None = None, runs: SupportsIndex | None = None,
    steps: SupportsIndex | None = None, clock_start: SupportsIndex | None = None,
    jobs: SupportsIndex | None = None, levels: SupportsIndex | None = None,
    second_order: bool = False, design_seed: SupportsIndex | None = None,
    bootstrap: SupportsIndex | None = None, frame: str | None = None,
    seeding: str | None = None, progress: bool = False, stop_when: str | None = None,
    metrics_from: SupportsIndex | None = None, metrics: str | Iterable[str] | None = None,
    **settings: SupportsIndex,
) -> tuple[pandas.DataFrame | dict[str, numpy.ndarray], pandas.DataFrame | list | None]:
    """The summary and the indices of a design, as --summary and --indices write them.

    design is 'lhs', 'sobol' or 'morris' with vary and samples, or a DataFrame alone: a
    column per setting ('-' or '_'), a row per design row, whole numbers as ints or floats
    (40.0); its mistakes name the column and the row. None takes the runner's default for
    the option left out. levels is morris's, second_order and bootstrap sobol's: given with
    another method, they raise ValueError. frame is the arena size, as in run(). progress
    draws the runner's bar of the runs on sys.stderr, a line that updates in a notebook too.
    stop_when, metrics_from and metrics are --stop-when, --metrics-from and --metrics.
    Runs on C++ threads with the GIL released; Ctrl-C stops it within a second.
    """

def find(
    outcome: str,
    vary: Mapping[str, tuple[SupportsIndex, SupportsIndex]],
    samples: SupportsIndex, rounds: SupportsIndex | None = None,
    runs: SupportsIndex | None = None, steps: SupportsIndex | None = None,
    clock_start: SupportsIndex | None = None, jobs: SupportsIndex | None = None,
    design_seed: SupportsIndex | None = None, peel_alpha: float | None = None,
    min_mass: float | None = None, boxes_max: SupportsIndex | None = None,
    frame: str | None = None, seeding: str | None = None, progress: bool = False,
    stop_when: str | None = None, metrics_from: SupportsIndex | None = None,
    metrics: str | Iterable[str] | None = None, **settings: SupportsIndex,
) -> tuple[pandas.DataFrame, pandas.DataFrame]:
    """The summary and the boxes of a search, as --summary and --boxes of --find write them.

    outcome is 'coexist', 'pbowls-only', 'cbowls-only', 'none', or 'METRIC>=VALUE' or
    'METRIC<=VALUE' over a summary metric. Each round runs samples rows: a Latin hypercube
    first, then half in the best box and half around the rows where the outcome held.
    Needs pandas. Runs on C++ threads with the GIL released; Ctrl-C stops it within a second.
    """
