#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A sweep from Python: the mean PBOWL count over the PBOWL limit, one line per CBOWL speed.

Run it with the module on the path, for example from a build tree:
    PYTHONPATH=build/dev/python python3 docs/examples/sweep.py [chart.png]
It draws the chart with matplotlib when that is installed, and prints the table otherwise.
"""
import sys

import numpy as np

import pelloria

# A pandas DataFrame, or a dict of numpy arrays without pandas: both index by column.
summary = pelloria.sweep({"pbowl-limit": range(20, 101, 20), "cbowl-speed": [2, 4]},
                         runs=5, steps=60000, clock_start=1700000000)
limit = np.asarray(summary["pbowl-limit"])
speed = np.asarray(summary["cbowl-speed"])
mean = np.asarray(summary["pbowls_mean"])
limits = np.unique(limit)
lines = {s: [mean[(speed == s) & (limit == v)].mean() for v in limits] for s in np.unique(speed)}

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    print("pbowl-limit " + " ".join(f"cbowl-speed={s:<3}" for s in lines))
    for row, value in enumerate(limits):
        print(f"{value:>11} " + " ".join(f"{lines[s][row]:>13.1f}" for s in lines))
    sys.exit(0)

figure, axes = plt.subplots(figsize=(8, 4))
for s, values in lines.items():
    axes.plot(limits, values, marker="o", label=f"cbowl-speed {s}")
axes.set_xlabel("pbowl-limit")
axes.set_ylabel("mean PBOWLs in a run (mean of 5 runs)")
axes.legend()
figure.savefig(sys.argv[1] if len(sys.argv) > 1 else "sweep.png", dpi=100)
print("wrote", sys.argv[1] if len(sys.argv) > 1 else "sweep.png")
