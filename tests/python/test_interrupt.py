# SPDX-License-Identifier: MIT
"""Ctrl-C stops a sweep's, a design's and a calibration's workers, a run and a World's
stepping within a second, a design drawing its progress bar too."""
import os
import signal
import subprocess
import sys
import time

CHILD = r"""
import io, os, sys, pelloria
# As long a run as the memory holds the history of (48 bytes a step).
longest = os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE") // 48 - 1
calls = {
    "sweep": lambda: pelloria.sweep({"pbowl-limit": range(20, 101, 20)}, runs=1000,
                                    steps=600000, clock_start=1, jobs=2),
    "run": lambda: pelloria.run(min(2_000_000_000, longest), clock_start=1, pbowl_limit=0),
    "experiment": lambda: pelloria.experiment("lhs", {"pbowl-limit": (20, 100)}, 1000,
                                              steps=600000, clock_start=1, jobs=2),
    "progress": lambda: pelloria.experiment("lhs", {"pbowl-limit": (20, 100)}, 1000,
                                            steps=600000, clock_start=1, jobs=2, progress=True),
    "calibrate": lambda: pelloria.calibrate({"pbowls_mean": 30.0}, {"pbowl-limit": (20, 100)},
                                            ["pbowls_mean"], steps=600000, clock_start=1,
                                            jobs=2),
}
world = pelloria.World(clock_start=1)
calls["step"] = lambda: world.step(2_000_000_000)
for name in sys.argv[1:]:
    print("ready", flush=True)
    bar = sys.stderr = io.StringIO()
    try:
        calls[name]()
        print("finished", flush=True)
    except KeyboardInterrupt:
        print("interrupted", flush=True)
    sys.stderr = sys.__stderr__
    if name == "progress":
        # The bar was drawn, then its line ended where it stood.
        text = bar.getvalue()
        print(text.startswith("\r[") and text.endswith("\n") and "100%" not in text, flush=True)
again = pelloria.World(clock_start=1)
again.step(world.step_count)
print((world.picture() == again.picture()).all(), flush=True)
"""


def test_ctrl_c_stops_within_a_second():
    calls = ["sweep", "run", "experiment", "progress", "calibrate", "step"]
    child = subprocess.Popen([sys.executable, "-c", CHILD, *calls], stdout=subprocess.PIPE,
                             text=True)
    try:
        for call in calls:
            assert child.stdout.readline() == "ready\n"
            time.sleep(1.0)
            sent = time.monotonic()
            os.kill(child.pid, signal.SIGINT)
            assert child.stdout.readline() == "interrupted\n", call
            assert time.monotonic() - sent < 1.0, call
            if call == "progress":
                assert child.stdout.readline() == "True\n", "the bar's line is ended"
        assert child.stdout.readline() == "True\n", "a World stops after a step painted whole"
        assert child.wait(timeout=10) == 0
    finally:
        child.kill()
