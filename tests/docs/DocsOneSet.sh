#!/bin/bash
# SPDX-License-Identifier: MIT
# pelloria-docs writes its files as one set: when one cannot be written (the last,
# with a folder in its place) none of the others is left.
set -u
docs=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/pelloria-sim.bash"
if "$docs" "$dir" 2>/dev/null; then
    echo "pelloria-docs wrote over a folder" >&2
    exit 1
fi
left=$(ls -A "$dir")
if [ "$left" != pelloria-sim.bash ]; then
    echo "left behind: $left" >&2
    exit 1
fi
