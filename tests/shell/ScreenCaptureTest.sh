#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Replays a run in the real window on an X server of its own (Xvfb, the xcb
# platform, no window manager), captures the window from the X server once the
# replay has stopped at step N, and compares the view with what `pelloria-sim
# --png` writes for N steps of the same options. Every pixel of the runner's
# picture must be equal. Exits 77 (skipped) when Xvfb or a tool is missing.
#
#   ScreenCaptureTest.sh PELLORIA PELLORIA_SIM N [WIDTHxHEIGHT] [--fast] -- OPTION...
#
# WIDTHxHEIGHT sizes the window (Qt's -geometry) so that a picture larger than
# the default window fits in its view. --fast replays as fast as possible rather
# than at the step interval. OPTIONs are options that the runner and the window
# share, --clock-start among them, for example
#   --clock-start 1700000035 --set step-interval=10 --frame small
set -euo pipefail

SKIP=77
pelloria=$(realpath "$1")
sim=$(realpath "$2")
steps=$3
shift 3
geometry=()
if [ "$1" != "--" ] && [ "$1" != --fast ]; then
    geometry=(-geometry "$1")
    shift
fi
speed=--start
if [ "$1" = --fast ]; then
    speed=--fast
    shift
fi
shift
options=("$@")
clock_start=
for ((i = 0; i + 1 < ${#options[@]}; i++)); do
    [ "${options[i]}" = --clock-start ] && clock_start=${options[i + 1]}
done
if [ -z "$clock_start" ]; then
    echo "usage: the options must give --clock-start" >&2
    exit 2
fi

for tool in Xvfb xwininfo import identify stream; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/setup.sh installs xvfb, x11-utils and imagemagick)"
        exit $SKIP
    fi
done

work=$(mktemp -d)
xvfb_pid=
window_pid=
keep_work=false
cleanup() {
    if [ -n "$window_pid" ]; then
        kill "$window_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    if $keep_work; then
        echo "the capture and the runner's picture are kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

"$sim" "${options[@]}" --steps "$steps" --png "$work/runner.png" --no-progress
read -r width height < <(identify -format '%w %h\n' "$work/runner.png")
stream -map rgb -storage-type char "$work/runner.png" "$work/runner.rgb"

# Xvfb picks a free display and writes its number once it accepts clients.
# Without -noreset it resets whenever its last client leaves, and a client that
# connects during the reset (the window, while xwininfo polls) is dropped.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log"
    echo "SKIPPED: Xvfb cannot start here"
    exit $SKIP
fi
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The window's settings stay in the scratch folder.
start_window() {
    XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=xcb \
        "$pelloria" "${geometry[@]}" "${options[@]}" "$speed" --stop-at "$steps" 2>"$work/window.log" &
    window_pid=$!
}

# The main window is the one whose caption ends in the replay's clock note. A
# window that cannot reach the server is started once more: the comparison is
# what this test checks, and a lost connection says nothing about it.
window=
for attempt in 1 2 3; do
    start_window
    for _ in $(seq 100); do
        window=$(xwininfo -root -children 2>/dev/null |
            awk -v note="[clock $clock_start]\"" 'index($0, note) && !found { print $1; found = 1 }')
        [ -n "$window" ] && break
        kill -0 "$window_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] && break
    if kill -0 "$window_pid" 2>/dev/null || ! grep -q "could not be started" "$work/window.log"; then
        break
    fi
    echo "attempt $attempt: $(cat "$work/window.log")"
    window_pid=
done
if [ -z "$window" ]; then
    cat "$work/window.log" "$work/xvfb.log"
    echo "FAILED: the window did not appear"
    exit 1
fi
# The STEP counter in the legend changes with every step, so while the replay runs
# no two captures are equal; four equal captures in a row, 0.25 s apart, mean it
# has stopped.
capture=$work/window.ppm
same=0
for _ in $(seq 240); do
    import -window "$window" "ppm:$work/next.ppm"
    if [ -f "$capture" ] && cmp -s "$capture" "$work/next.ppm"; then
        same=$((same + 1))
    else
        same=0
    fi
    mv "$work/next.ppm" "$capture"
    [ "$same" -ge 3 ] && break
    sleep 0.25
done
if [ "$same" -lt 3 ]; then
    echo "FAILED: the window's picture was still changing after 60 s"
    keep_work=true
    exit 1
fi
# The window's size is read from the settled capture: the window appears at its
# default size and takes the -geometry size a moment later on a busy machine.
read -r window_width window_height < <(identify -format '%w %h\n' "$capture")

# The view lies under the menu bar, at the window's left edge. The menu bar is
# drawn in the style's colour, never white, while the view is erased to white and
# the runner's picture is white at its top-left corner, so the view's first row
# is the first white pixel down the window's left column.
if [ "$(od -An -tu1 -N3 "$work/runner.rgb" | tr -s ' ')" != " 255 255 255" ]; then
    echo "FAILED: the runner's picture is not white at (0,0), so the view cannot be found"
    exit 1
fi
stream -map rgb -storage-type char -extract "1x${window_height}+0+0" "$capture" "$work/column.rgb"
top=$(od -An -v -tu1 -w3 "$work/column.rgb" |
    awk '$1 == 255 && $2 == 255 && $3 == 255 && !found { print NR - 1; found = 1 }')
if [ -z "$top" ] || [ "$top" -eq 0 ] || [ $((top + height)) -gt "$window_height" ] || [ "$width" -gt "$window_width" ]; then
    echo "FAILED: a ${width}x${height} view does not fit in the ${window_width}x${window_height} window below a menu bar of ${top:-?} rows"
    keep_work=true
    exit 1
fi
stream -map rgb -storage-type char -extract "${width}x${height}+0+${top}" "$capture" "$work/view.rgb"

differing=$(cmp -l "$work/view.rgb" "$work/runner.rgb" |
    awk -v w="$width" '{ p = int(($1 - 1) / 3); if (!(p in seen)) { seen[p] = 1; print p % w, int(p / w) } }' |
    tee "$work/differing.txt" | wc -l) || true
echo "window ${window_width}x${window_height}, view at (0,$top), picture ${width}x${height}: $differing differing pixels"
if [ "$differing" -ne 0 ]; then
    echo "first differing pixels (x,y): window / runner"
    head -n 10 "$work/differing.txt" | while read -r x y; do
        offset=$(((y * width + x) * 3))
        shown=$(od -An -tu1 -j "$offset" -N3 "$work/view.rgb" | xargs | tr ' ' ,)
        drawn=$(od -An -tu1 -j "$offset" -N3 "$work/runner.rgb" | xargs | tr ' ' ,)
        echo "  ($x,$y): ($shown) / ($drawn)"
    done
    keep_work=true
    exit 1
fi
