#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a distribution checks before it ships the package: hardening of every
# program and module, lintian at its strictest, the AppStream metainfo and the
# desktop entry. check-package.sh DEB
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

dpkg-deb --extract "$deb" "$work"
# Debian 12's flags have no control-flow protection, so that check is left out.
for binary in "$work"/usr/bin/* "$work"/usr/lib/python3/dist-packages/*.so; do
    [[ -e $binary ]] || continue
    hardening-check --nocfprotection "$binary" || status=1
done
# The modules are built with the same flags, but may hold no call whose buffer size
# the compiler knows, and then have no fortified function to find.
for module in "$work"/usr/lib/*/pelloria/*.so; do
    [[ -e $module ]] || continue
    hardening-check --nocfprotection --nofortify "$module" || status=1
done

# Every tag, pedantic ones included; the hardening tags must not be among them.
tags=$(lintian -I -E --pedantic --no-tag-display-limit "$deb" || true)
[[ -z $tags ]] || echo "$tags"
if grep -q hardening <<<"$tags"; then
    echo "FAIL: lintian reports hardening tags" >&2
    status=1
fi

appstreamcli validate --pedantic --no-net "$work"/usr/share/metainfo/*.metainfo.xml || status=1
desktop-file-validate "$work"/usr/share/applications/*.desktop || status=1
exit $status
