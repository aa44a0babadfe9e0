#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every relative link of the given Markdown files names a file or folder that
# exists, taken from the folder of the file that holds the link.
# DocLinks.sh FILE.md...
set -euo pipefail
status=0
for page in "$@"; do
    [[ -f $page ]] || {
        echo "FAIL: no $page" >&2
        status=1
        continue
    }
    folder=$(dirname "$page")
    # The target of every [text](target) and ![text](target), outside code blocks.
    targets=$(awk '/^```/ { code = !code; next } !code' "$page" |
        grep -oE '\]\([^)]+\)' | sed -e 's/^](//' -e 's/)$//' -e 's/#.*//' || true)
    while read -r target; do
        [[ -z $target || $target =~ ^[a-z]+: ]] && continue
        [[ -e $folder/$target ]] || {
            echo "FAIL: $page links to $target, which does not exist" >&2
            status=1
        }
    done <<<"$targets"
done
exit $status
