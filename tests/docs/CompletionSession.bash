# SPDX-License-Identifier: MIT
# Runs the pelloria-sim completion as bash runs it on Tab. Source the completion
# script first, then this file.

# Outside a real completion compopt refuses to run; record what was asked instead.
compopt()
{
    COMPOPT_ASKED+=" $*"
}

# complete_line WORD... : completes the last word, as if the line had been split
# into these words. Leaves the replies in COMPREPLY and sets REPLIES to them,
# sorted and separated by spaces.
complete_line()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    COMPOPT_ASKED=
    _pelloria_sim
    REPLIES=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
}
