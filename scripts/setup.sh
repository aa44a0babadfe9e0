#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Pelloria needs. `setup.sh run` installs what building
# and running the programs and the Python module takes; `setup.sh` (or
# `setup.sh test`) adds what the tests, the checks and the package take.
# Idempotent: when everything is present it prints nothing and touches nothing.
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgl-dev libpng-dev
  libboost-dev nlohmann-json3-dev
  fonts-ipafont-gothic
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  pybind11-dev python3-dev python3-numpy python3-pandas
)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-format poppler-utils
  slurmctld slurmd slurm-client munge
  dpkg-dev file groff-base bash-completion lintian
  xvfb x11-utils imagemagick
  emscripten node-acorn chromium nodejs
  python3-pytest
  clang-14 libclang-rt-14-dev
  devscripts appstream desktop-file-utils
  hyperfine
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: setup.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
# The browser tests install playwright-core with npm, which some builds of nodejs
# bring along and Debian's packages as npm.
if [ "${1:-test}" = test ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
