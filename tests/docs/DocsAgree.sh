#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages and the completion offer exactly what --help lists.
# DocsAgree.sh PELLORIA-SIM PELLORIA DIR-WITH-GENERATED-FILES
set -euo pipefail
sim=$1 window=$2 docs=$3
here=$(dirname "$0")
status=0

fail()
{
    echo "FAIL: $*" >&2
    status=1
}

# agree WHAT EXPECTED ACTUAL: both are word lists.
agree()
{
    local expected actual
    expected=$(tr ' ' '\n' <<<"$2" | sed '/^$/d' | sort | paste -sd' ')
    actual=$(tr ' ' '\n' <<<"$3" | sed '/^$/d' | sort | paste -sd' ')
    if [[ -z $expected || $expected != "$actual" ]]; then
        fail "$1: --help has '$expected', but got '$actual'"
    fi
}

# The lines of one section of a manual page, with roff's escapes taken out.
man_section()
{
    awk -v section=".SH $2" '$0 == section { on = 1; next } /^\.SH / { on = 0 } on' "$1" |
        sed -e 's/\\-/-/g' -e 's/\\f[BIR]//g' -e 's/^\\&//'
}

# The tag of every tagged paragraph of a section.
man_tags()
{
    man_section "$1" "$2" | awk 'tag { print; tag = 0 } /^\.TP$/ { tag = 1 }'
}

# Words that are options: "-x", "--name", "/p", without a trailing comma.
option_words()
{
    tr ' ' '\n' | sed 's/,$//' | grep -E '^(--?|/)[a-z]' || true
}

# The head of each line of a help section: option, value name, up to the help.
help_heads()
{
    "$1" --help | awk -v section="$2" '$0 == section { on = 1; next } /^$/ { on = 0 } on' |
        grep -E '^  [^ ]' | sed -e 's/^  //' -e 's/  .*//'
}

export QT_QPA_PLATFORM=offscreen

# pelloria-sim: the option heads of --help, the OPTIONS tags and the completion.
help=$(help_heads "$sim" "Options:")
page=$(man_tags "$docs/pelloria-sim.1" OPTIONS)
[[ $help == "$page" ]] || fail "pelloria-sim.1 OPTIONS differ from --help:
--help:
$help
manual page:
$page"

# shellcheck source=/dev/null
source "$docs/pelloria-sim.bash"
# shellcheck source=CompletionSession.bash
source "$here/CompletionSession.bash"
help_names=$(cut -d' ' -f1 <<<"$help" | paste -sd' ')
complete_line pelloria-sim ""
agree "the options the completion offers" "$help_names" "$REPLIES"

mentioned=$(sed 's/\\-/-/g' "$docs/pelloria-sim.1" | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
# Its examples may show the window's options too, as a replay of a run does.
window_options=$("$window" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
for option in $mentioned; do
    grep -qxF -- "$option" <<<"$(tr ' ' '\n' <<<"$help_names")" ||
        grep -qxF -- "$option" <<<"$window_options" ||
        fail "pelloria-sim.1 mentions $option, which --help does not list"
done

# The settings: --help, both manual pages and the completion after --set and --sweep.
settings=$(help_heads "$sim" "Settings:" | paste -sd' ')
agree "the SETTINGS of pelloria-sim.1" "$settings" "$(man_tags "$docs/pelloria-sim.1" SETTINGS)"
agree "the SETTINGS of pelloria.1" "$settings" "$(man_tags "$docs/pelloria.1" SETTINGS)"
for option in --set --sweep; do
    complete_line pelloria-sim "$option" ""
    agree "the settings the completion offers after $option" "$settings" "${REPLIES//=/}"
done

# Each setting's range and default: the same words in --help and both manual pages,
# which start them with a capital and end them with a full stop.
help_settings=$("$sim" --help | awk '$0 == "Settings:" { on = 1; next } /^$/ { on = 0 } on' |
    awk '/^  [^ ]/ { if (line) print line; line = $1 ":" substr($0, 25); next }
         { sub(/^ +/, ""); line = line " " $0 }
         END { if (line) print line }')
grep -q 'default' <<<"$help_settings" || fail "pelloria-sim --help gives no setting's default"
for page in pelloria-sim.1 pelloria.1; do
    page_settings=$(man_section "$docs/$page" SETTINGS |
        awk '/^\.TP$/ { tag = 1; next } tag { name = $0; tag = 0; next }
             name != "" { print name ":" tolower(substr($0, 1, 1)) substr($0, 2); name = "" }' |
        sed 's/\.$//')
    [[ $help_settings == "$page_settings" ]] || fail "the settings of --help and $page differ:
--help:
$help_settings
manual page:
$page_settings"
done

# pelloria: every option word of its --help is in the OPTIONS of pelloria.1 and
# the other way round.
window_help=$("$window" --help | grep -E '^  [-/]' | sed -e 's/^  //' -e 's/  .*//' | option_words)
window_page=$(man_tags "$docs/pelloria.1" OPTIONS | option_words)
agree "the options of pelloria.1" "$window_help" "$window_page"
# Its completion offers them too, each '/' switch in its '-' spelling.
# shellcheck source=/dev/null
source "$docs/pelloria.bash"
complete_line pelloria -
agree "the options the window's completion offers" "$(grep -v '^/' <<<"$window_help")" "$REPLIES"
for option in $(sed 's/\\-/-/g' "$docs/pelloria.1" | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
    grep -qxF -- "$option" <<<"$window_help" ||
        fail "pelloria.1 mentions $option, which pelloria --help does not list"
done

# Each program's exit statuses: --help and its manual page give the same codes,
# each with the same words.
help_statuses()
{
    "$1" --help | awk '$0 == "Exit status:" { on = 1; next } on' |
        awk '/^  [0-9]/ { if (line) print line; line = $1 ":" substr($0, 7); next }
             { sub(/^ +/, ""); line = line " " $0 }
             END { if (line) print line }'
}
man_statuses()
{
    man_section "$1" "EXIT STATUS" | awk '/^\.TP$/ { tag = 1; next }
        tag { code = $0; tag = 0; next }
        code != "" { print code ":" $0; code = "" }'
}
for program in "$sim" "$window"; do
    name=$(basename "$program")
    help=$(help_statuses "$program")
    page=$(man_statuses "$docs/$name.1")
    [[ -n $help && $help == "$page" ]] || fail "the exit statuses of $name --help and $name.1 differ:
--help:
$help
manual page:
$page"
done

exit $status
