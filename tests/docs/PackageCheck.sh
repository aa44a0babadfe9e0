#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this build with CPack and checks what it holds:
# the control fields, the paths, the manual pages, the completion and the programs.
# PackageCheck.sh CPACK BUILD-DIR WORK-DIR VERSION [PYTHON-MODULE PYTHON]
set -euo pipefail
cpack=$1 build=$2 work=$3 version=$4 python_module=${5:-OFF} python=${6:-python3}
here=$(cd "$(dirname "$0")" && pwd)
status=0

fail()
{
    echo "FAIL: $*" >&2
    status=1
}

rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi
debs=("$work"/*.deb)
arch=$(dpkg --print-architecture)
deb=$work/pelloria_${version}_${arch}.deb
[[ ${#debs[@]} -eq 1 && ${debs[0]} == "$deb" ]] || {
    echo "FAIL: expected only $(basename "$deb"), got: ${debs[*]##*/}" >&2
    exit 1
}

field()
{
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == pelloria ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)'"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == science ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Description | wc -l) -gt 2 ]] || fail "no long Description"
depends=$(field Depends)
# The fonts and translations are read at run time; the libraries come from dpkg-shlibdeps.
for package in fonts-ipafont-gothic qt6-translations-l10n libqt6core6 libqt6widgets6 libc6; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -vE '^\./usr/' || true)
[[ -z $outside ]] || fail "files outside /usr: $outside"

root=$work/root
dpkg-deb --extract "$deb" "$root"
for path in \
    usr/bin/pelloria usr/bin/pelloria-sim \
    usr/share/applications/pelloria.desktop \
    usr/share/metainfo/org.pelloria.pelloria.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/pelloria.png \
    usr/share/icons/hicolor/32x32/apps/pelloria.png \
    usr/share/icons/hicolor/48x48/apps/pelloria.png \
    usr/share/man/man1/pelloria.1.gz usr/share/man/man1/pelloria-sim.1.gz \
    usr/share/bash-completion/completions/pelloria-sim \
    usr/share/bash-completion/completions/pelloria \
    usr/share/doc/pelloria/README.md usr/share/doc/pelloria/copyright \
    usr/share/doc/pelloria/changelog.gz; do
    [[ -f $root/$path ]] || fail "not in the package: /$path"
done
[[ -x $root/usr/bin/pelloria && -x $root/usr/bin/pelloria-sim ]] || fail "programs not executable"
# The pages the README links to come with it.
doc=$root/usr/share/doc/pelloria
bash "$here/DocLinks.sh" "$doc/README.md" "$doc"/docs/*.md || fail "the packaged README's links"

# Manual pages: render without a single warning and have every section.
for page in pelloria pelloria-sim; do
    file=$root/usr/share/man/man1/$page.1.gz
    [[ -f $file ]] || continue
    warnings=$(zcat "$file" | groff -ww -z -man 2>&1)
    [[ -z $warnings ]] || fail "$page.1 renders with warnings: $warnings"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS SETTINGS FILES "EXIT STATUS" EXAMPLES \
        "SEE ALSO"; do
        zcat "$file" | grep -qxF ".SH $section" || fail "$page.1 has no $section section"
    done
done

copyright=$root/usr/share/doc/pelloria/copyright
if [[ -f $copyright ]]; then
    head -n1 "$copyright" |
        grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "copyright is not in the machine-readable format"
    for key in Files Copyright License; do
        grep -q "^$key: " "$copyright" || fail "copyright has no $key field"
    done
fi

# What software centres and distributions read.
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$work/appstream.log")"
desktop=$(desktop-file-validate "$root"/usr/share/applications/pelloria.desktop 2>&1) ||
    fail "the desktop entry does not validate: $desktop"
# This build is not optimised, so fortified functions are left to `make package-check`;
# Debian 12's flags have no control-flow protection.
for binary in "$root"/usr/bin/* "$root"/usr/lib/*/pelloria/*.so \
    "$root"/usr/lib/python3/dist-packages/*.so; do
    [[ -e $binary ]] || continue
    report=$(hardening-check --nocfprotection --nofortify "$binary" 2>&1) ||
        fail "hardening-check: $report"
done

# The completions: parse, and complete in a scripted session.
completions=$root/usr/share/bash-completion/completions
for program in pelloria-sim pelloria; do
    bash -n "$completions/$program" || fail "the completion of $program does not parse"
done
session=$(
    # shellcheck source=/dev/null
    source "$completions/pelloria-sim"
    # shellcheck source=/dev/null
    source "$completions/pelloria"
    # shellcheck source=CompletionSession.bash
    source "$here/CompletionSession.bash"
    expect()
    {
        local want=$1
        shift
        complete_line "$@"
        [[ $REPLIES == "$want" ]] || echo "completing '$*' gave '$REPLIES', not '$want'"
    }
    expect "--second-order --seeding --set" pelloria-sim --steps 10 --se
    expect "--samples --second-order --seeding --set --shard --state --steps --stop-when --summary --summary-plot --sweep" pelloria-sim --s
    expect "" pelloria-sim --steps ""
    expect "small" pelloria-sim --frame s
    expect "large mid small" pelloria-sim --frame ""
    expect "--frame=mid" pelloria-sim --frame=m
    expect "pbowl-breed-speed= pbowl-initial-count= pbowl-limit= pbowl-speed=" \
        pelloria-sim --set pbo
    [[ $COMPOPT_ASKED == *nospace* ]] || echo "a setting name is followed by a space"
    # With '=' as a word break, "--sweep=cbowl-g" arrives as three words.
    expect "cbowl-gain=" pelloria-sim --sweep = cbowl-g
    expect "cbowl-breed-life= cbowl-gain= cbowl-initial-count= cbowl-initial-life= cbowl-speed=" \
        pelloria-sim --sweep = cbowl
    expect "--sweep=cbowl-gain=" pelloria-sim --sweep=cbowl-g
    expect "" pelloria-sim --set pbowl-limit = ""
    mkdir -p "$work/dir/sub" && touch "$work/dir/out.csv"
    expect "$work/dir/out.csv $work/dir/sub" pelloria-sim --csv "$work/dir/"
    expect "$work/dir/sub" pelloria-sim --csv-dir "$work/dir/"
    expect "en ja" pelloria --lang ""
    expect "--lang=en" pelloria --lang=e
    expect "--seeding --set --start --stop-at" pelloria --s
    expect "$work/dir/out.csv $work/dir/sub" pelloria "$work/dir/"
    expect "$work/dir/out.csv $work/dir/sub" pelloria -p "$work/dir/"
)
[[ -z $session ]] || fail "$session"

# bash-completion finds it where it is installed.
loader=/usr/share/bash-completion/bash_completion
if [[ -f $loader ]]; then
    for program in pelloria-sim pelloria; do
        found=$(XDG_DATA_DIRS=$root/usr/share bash -c \
            "source $loader; __load_completion $program && complete -p $program" 2>&1 || true)
        [[ $found == *"-F _${program//-/_} $program"* ]] ||
            fail "bash-completion does not load the completion of $program: $found"
    done
else
    fail "bash-completion is not installed (scripts/setup.sh installs it)"
fi

# The packaged programs run without a display.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ $("${no_display[@]}" "$root/usr/bin/pelloria-sim" --version) == "pelloria-sim $version" ]] ||
    fail "pelloria-sim --version"
[[ $("${no_display[@]}" "$root/usr/bin/pelloria" --version) == "Pelloria $version" ]] ||
    fail "pelloria --version"
rows=$("${no_display[@]}" "$root/usr/bin/pelloria-sim" --steps 10 --clock-start 1 --csv - \
    --no-progress | wc -l) || fail "pelloria-sim could not run"
[[ $rows -eq 12 ]] || fail "pelloria-sim --steps 10 --csv - wrote $rows lines, not 12"

# The Python module: where Debian's python3 finds it, with numpy needed and pandas wanted.
if [[ $python_module == ON ]]; then
    grep -qE "(^|, )python3-numpy(,|$)" <<<"$depends" || fail "Depends lacks python3-numpy"
    [[ $(field Recommends) == *python3-pandas* ]] || fail "Recommends lacks python3-pandas"
    site=$root/usr/lib/python3/dist-packages
    compgen -G "$site/pelloria.cpython-*.so" >/dev/null || fail "no Python module in $site"
    [[ -f $site/pelloria.pyi ]] || fail "no pelloria.pyi in $site"
    out=$(PYTHONPATH=$site "$python" -c \
        "import pelloria; print(pelloria.run(10, clock_start=1)['pbowls'][10])" 2>&1) ||
        fail "the packaged module does not run: $out"
fi

exit $status
