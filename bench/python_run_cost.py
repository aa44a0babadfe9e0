# SPDX-License-Identifier: MIT
"""Processor time of pelloria.run(STEPS) inside Python, after the imports, against
the whole pelloria-sim --steps STEPS process, measured in alternation so that a
loaded machine slows both alike.

usage: PYTHONPATH=build/release/python python3 bench/python_run_cost.py \
           build/release/cli/pelloria-sim [ROUNDS]
"""
import resource
import statistics
import subprocess
import sys
import time

import pandas  # noqa: F401  (imported before, as a user's script has it)
import pelloria

STEPS, CLOCK_START = 600000, 1700000035


def runner(program):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run([program, "--steps", str(STEPS), "--clock-start", str(CLOCK_START),
                    "--no-progress"], check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def python():
    start = time.process_time()
    pelloria.run(STEPS, clock_start=CLOCK_START)
    return time.process_time() - start


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    runner(program)
    python()
    times = [(runner(program), python()) for _ in range(rounds)]
    sim = statistics.median(t[0] for t in times)
    run = statistics.median(t[1] for t in times)
    print(f"pelloria-sim {sim:.3f} s, run() {run:.3f} s, ratio {run / sim:.2f} "
          f"(medians of {rounds})")


if __name__ == "__main__":
    main()
