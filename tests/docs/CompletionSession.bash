# SPDX-License-Identifier: MIT
# Runs a completion as bash runs it on Tab: the function that the program's
# completion script registered. Source the completion scripts first, then this
# file.

# Outside a real completion compopt refuses to run; record what was asked instead.
compopt()
{
    COMPOPT_ASKED+=" $*"
}

# complete_line PROGRAM WORD... : completes the last word, as if the line had
# been split into these words. Leaves the replies in COMPREPLY and sets REPLIES
# to them, sorted and separated by spaces.
complete_line()
{
    local function
    function=$(complete -p "$1" | sed -E 's/.*-F ([^ ]+) .*/\1/')
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    COMPOPT_ASKED=
    "$function"
    REPLIES=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
}
