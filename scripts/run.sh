#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the window, or explains in one line what to do where there is no display.
set -euo pipefail
program=$1
simulator="$(dirname "$program")/../cli/pelloria-sim"
if [ ! -x "$program" ]; then
    echo "The window is not built yet; run 'make build' first." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display here for the window; run the simulation headless instead: $(realpath -m --relative-to=. "$simulator") --steps 2000 --csv -" >&2
    exit 0
fi
exec "$program" "${@:2}"
