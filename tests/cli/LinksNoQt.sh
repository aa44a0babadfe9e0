#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when one of the files named needs a Qt library, itself or through another
# library it needs: the runner and the Python module load Qt only with the chart
# module.
set -euo pipefail
status=0
for file in "$@"; do
  needed=$(ldd "$file")
  if qt=$(grep -i 'libqt' <<<"$needed"); then
    echo "$file needs Qt:" >&2
    echo "$qt" >&2
    status=1
  fi
done
exit "$status"
