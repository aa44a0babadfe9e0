#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the creature pictures and the application icon as XPM files.

Run it from anywhere; it writes next to itself. The build does not run it: the
XPM files it produces are kept in the repository and compiled in as resources.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

ICON_SIZE = 32
DISC_SIZE = 16
DISC_ROWS = [6, 10, 12, 14, 14, 16, 16, 16, 16, 16, 16, 14, 14, 12, 10, 6]
EYE_ROWS = range(4, 7)
RIM_FROM_ROW = 4
RIM_DEPTH = 3

TRANSPARENT = "."
COLOURS = {
    "G": "#00FF00",  # bright green
    "g": "#008000",  # dark green
    "R": "#FF0000",  # bright red
    "r": "#800000",  # dark red
    "k": "#000000",  # black
    "w": "#FFFFFF",  # white
}

# Heading order: up-left, down-left, up-right, down-right.
HEADINGS = ["ul", "dl", "ur", "dr"]

# One rim pixel per heading that breaks the stipple, so the four pictures of a
# set differ in a single shadow pixel as well as in the eyes.
STIPPLE_BREAKS = {"ul": (13, 8), "dl": (14, 10), "ur": (12, 12), "dr": (10, 14)}
SCATTER = [(4, 11), (8, 12), (5, 13), (10, 11)]


def disc_span(row):
    width = DISC_ROWS[row]
    left = (DISC_SIZE - width) // 2
    return left, left + width - 1


def in_disc(col, row):
    if not (0 <= row < DISC_SIZE):
        return False
    left, right = disc_span(row)
    return left <= col <= right


def disc_bottom(col):
    return max(r for r in range(DISC_SIZE) if in_disc(col, r))


def rim_depth(col, row):
    """Pixels from the lower-right edge, horizontally or (right half) vertically."""
    _, right = disc_span(row)
    depth = right - col
    if col >= DISC_SIZE // 2:
        depth = min(depth, disc_bottom(col) - row)
    return depth


def creature(body, shadow, bottom, heading):
    """Returns rows of colour keys for one 32 x 32 picture."""
    grid = [[TRANSPARENT] * ICON_SIZE for _ in range(ICON_SIZE)]
    last = DISC_SIZE - 1
    for row in range(DISC_SIZE):
        for col in range(DISC_SIZE):
            if not in_disc(col, row):
                continue
            key = body
            if row == last:
                key = bottom
            elif row >= RIM_FROM_ROW and rim_depth(col, row) < RIM_DEPTH:
                stippled = (col + row) % 2 == 0
                if (col, row) == STIPPLE_BREAKS[heading]:
                    stippled = not stippled
                key = shadow if stippled else body
            grid[row][col] = key
    for col, row in SCATTER:
        grid[row][col] = shadow

    left = heading[1] == "l"
    up = heading[0] == "u"
    eye_columns = [3, 7] if left else [7, 11]
    for first in eye_columns:
        pupil_col = first if left else first + 1
        pupil_rows = (4, 5) if up else (5, 6)
        for row in EYE_ROWS:
            for col in (first, first + 1):
                black = col == pupil_col and row in pupil_rows
                grid[row][col] = "k" if black else "w"
    return grid


def darker(grid):
    """The same picture one shade darker: bright red to dark red, dark red to black."""
    shade = {"R": "r", "r": "k"}
    return [[shade.get(key, key) for key in row] for row in grid]


def ball(grid, centre, radius, body, shade, highlights):
    size = len(grid)
    cx, cy = centre
    for row in range(size):
        for col in range(size):
            dx = col + 0.5 - cx
            dy = row + 0.5 - cy
            distance = math.hypot(dx, dy)
            if distance > radius:
                continue
            key = body
            lower_right = dx + dy > radius * 0.6
            if lower_right and distance > radius - 2.5 and (col + row) % 2 == 0:
                key = shade
            if lower_right and distance > radius - 1.2:
                key = shade
            grid[row][col] = key
    for col, row in highlights:
        grid[row][col] = "w"


def application_icon(size):
    grid = [[TRANSPARENT] * size for _ in range(size)]
    unit = size / 32
    radius = 10.5 * unit

    def spot(x, y):
        return [(int(x * unit), int(y * unit))]

    green_light = spot(6, 6) + spot(7, 6) + spot(6, 7) if size >= 32 else spot(6, 6)
    red_light = spot(15, 15) + spot(16, 15) + spot(15, 16) if size >= 32 else spot(16, 16)
    ball(grid, (11.5 * unit, 11.5 * unit), radius, "G", "g", green_light)
    ball(grid, (20.5 * unit, 20.5 * unit), radius, "R", "r", red_light)
    return grid


def write_xpm(name, grid):
    used = sorted({key for row in grid for key in row if key != TRANSPARENT})
    height = len(grid)
    width = len(grid[0])
    lines = ["/* XPM */", f"static const char* const {name}[] = {{"]
    lines.append(f'"{width} {height} {len(used) + 1} 1",')
    lines.append(f'"{TRANSPARENT} c None",')
    for key in used:
        lines.append(f'"{key} c {COLOURS[key]}",')
    for index, row in enumerate(grid):
        tail = "," if index + 1 < height else ""
        lines.append('"' + "".join(row) + '"' + tail)
    lines.append("};")
    with open(os.path.join(HERE, name + ".xpm"), "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def main():
    for heading in HEADINGS:
        write_xpm(f"pbowl_{heading}", creature("G", "g", "k", heading))
        bright = creature("R", "r", "r", heading)
        write_xpm(f"cbowl4_{heading}", bright)
        write_xpm(f"cbowl3_{heading}", darker(bright))
    write_xpm("app_32", application_icon(32))
    write_xpm("app_16", application_icon(16))


if __name__ == "__main__":
    main()
