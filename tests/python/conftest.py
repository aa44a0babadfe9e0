# SPDX-License-Identifier: MIT
"""What the module's tests share: the runner from the same build and its outputs."""
import json
import os
import struct
import subprocess
import zlib

import numpy as np
import pandas as pd
import pytest

pelloria = pytest.importorskip("pelloria", reason="the module is not on PYTHONPATH")


class Runner:
    """pelloria-sim from the same build, writing into a scratch folder."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder

    def __call__(self, *args):
        return subprocess.run([self.program, "--no-progress", *map(str, args)],
                              capture_output=True, text=True, check=False)

    def output(self, name, *args):
        path = self.folder / name
        done = self(*args, f"--{name.split('.')[0]}", path)
        assert done.returncode == 0, done.stderr
        return path

    def csv(self, *args):
        return self.output("csv.csv", *args)

    def state(self, *args):
        return json.loads(self.output("state.json", *args).read_text())

    def png(self, *args):
        return self.output("png.png", *args).read_bytes()


@pytest.fixture
def sim(tmp_path):
    program = os.environ.get("PELLORIA_SIM")
    if not program:
        pytest.skip("PELLORIA_SIM does not name pelloria-sim")
    return Runner(program, tmp_path)


def last_bar(program, *args):
    """The runner's progress bar's last line for its options, up to its rate, which
    varies from run to run: "[####...] 100% 6/6 runs"."""
    done = subprocess.run([program, "--progress", *map(str, args)], capture_output=True,
                          text=True, check=True)
    return done.stderr.splitlines()[-1].split(",")[0]


def drawn_bar(err):
    """A bar drawn in place on sys.stderr: each line as it was drawn, in order, once
    its line was seen to start afresh and to end."""
    draws = err.split("\r")
    assert draws[0] == "" and err.endswith("\n") and err.count("\n") == 1
    return [draw.rstrip() for draw in draws[1:]]


def runner_args(clock_start=None, frame=None, **settings):
    """The runner's options for the module's keyword arguments."""
    args = []
    if clock_start is not None:
        args += ["--clock-start", clock_start]
    if frame is not None:
        args += ["--frame", frame]
    for name, value in settings.items():
        args += ["--set", f"{name.replace('_', '-')}={value}"]
    return args


def read_summary(path):
    """A summary file as the module gives it: every column int64 but the means
    (float64) and the extinction steps, pandas' nullable Int64 with <NA> for never."""
    frame = pd.read_csv(path, float_precision="round_trip",
                        dtype={"pbowls_extinct_step": "Int64", "cbowls_extinct_step": "Int64"})
    for name, dtype in frame.dtypes.items():
        expected = ("float64" if name.endswith("_mean")
                    else "Int64" if name.endswith("_extinct_step") else "int64")
        assert str(dtype) == expected, (name, dtype)
    return frame


def decode_png(data):
    """The pixels of an 8-bit RGB PNG without interlacing, as (height, width, 3)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0)
    stride = width * 3
    raw = zlib.decompress(chunks)
    out, up = bytearray(), bytes(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 3] if x >= 3 else 0
            corner = up[x - 3] if x >= 3 else 0
            if kind == 0:
                guess = 0
            elif kind == 1:
                guess = left
            elif kind == 2:
                guess = up[x]
            elif kind == 3:
                guess = (left + up[x]) // 2
            else:
                p = left + up[x] - corner
                guess = min((abs(p - left), 0, left), (abs(p - up[x]), 1, up[x]),
                            (abs(p - corner), 2, corner))[2]
            row[x] = (row[x] + guess) % 256
        out += row
        up = row
    return np.frombuffer(bytes(out), np.uint8).reshape(height, width, 3)
