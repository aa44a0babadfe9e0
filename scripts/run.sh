#!/usr/bin/env bash
# Starts the window, or explains what to do where there is no display.
set -euo pipefail
program=$1
if [ ! -x "$program" ]; then
    echo "The window is not built yet; the headless runner is build/dev/cli/pelloria-sim." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found; run the simulation headless instead: build/dev/cli/pelloria-sim --help" >&2
    exit 1
fi
exec "$program" "${@:2}"
