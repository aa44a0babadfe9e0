#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a small sweep as a 4-task job array on a single-node Slurm cluster started
# for the test, merges the parts and compares the result byte for byte with the
# same sweep run locally. Then, as after a failure, removes two parts and damages
# their tasks' journals (a torn last line, a line whose check fails), submits the
# array again and compares again; and runs the array once more with thinned
# histories asked for. Exits 77 (skipped) when not root or when the daemons
# cannot start.
#
#   SlurmSweepTest.sh PELLORIA_SIM SCRIPTS_SLURM_DIR
set -euo pipefail

sim=$(realpath "$1")
slurm_scripts=$(realpath "$2")
SKIP=77

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: starting slurmd needs root (CI runs this test as root)"
    exit $SKIP
fi
for tool in munged mungekey slurmctld slurmd sbatch squeue; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/setup.sh installs slurmctld slurmd slurm-client munge)"
        exit $SKIP
    fi
done

work=$(mktemp -d)
chmod 755 "$work"
cluster=$work/cluster
cleanup() {
    "$slurm_scripts/local-cluster.sh" stop "$cluster" || true
    rm -rf "$work"
}
trap cleanup EXIT

if ! "$slurm_scripts/local-cluster.sh" start "$cluster" >"$work/start.log" 2>&1; then
    cat "$work/start.log"
    tail -n 5 "$cluster"/log/*.log 2>/dev/null || true
    echo "SKIPPED: the Slurm daemons cannot start here"
    exit $SKIP
fi
export SLURM_CONF=$cluster/slurm.conf
export PELLORIA_SIM=$sim

sweep=(--sweep pbowl-limit=20,40,60 --sweep cbowl-speed=2,5 --runs 2 --steps 3000
       --clock-start 1700000000)
"$sim" "${sweep[@]}" --jobs 2 --no-progress --summary "$work/local.csv"

# Submits the array of 4 tasks writing into $1, with the sweep's options and any
# more given, waits for it and fails unless every task succeeded.
run_array() {
    local out=$1 job task failed=0
    shift
    job=$(sbatch --parsable --array=0-3 --chdir="$work" "$slurm_scripts/pelloria-sweep.sbatch" \
        "$out" "${sweep[@]}" "$@")
    job=${job%%;*}
    echo "submitted job array $job"
    # sbatch --wait returns long after the last task; squeue is empty as soon as it ends.
    for _ in $(seq 600); do
        [ -z "$(squeue -h -j "$job" -o %i 2>/dev/null)" ] && break
        sleep 0.2
    done
    if [ -n "$(squeue -h -j "$job" -o %i)" ]; then
        echo "FAILED: the job array did not finish in 120 s"
        squeue -j "$job"
        exit 1
    fi
    for task in 0 1 2 3; do
        if ! scontrol show job "${job}_$task" | grep -q "ExitCode=0:0"; then
            echo "FAILED: task $task did not succeed:"
            cat "$work/pelloria-sweep-${job}_$task.out" || true
            failed=1
        fi
    done
    [ "$failed" -eq 0 ] || exit 1
}

# Merges the parts in $1 and compares the summary with the local one.
merge_matches() {
    "$sim" --merge --summary "$1/summary.csv" "$1"/parts/*.csv
    if ! cmp "$1/summary.csv" "$work/local.csv"; then
        echo "FAILED: the merged summary of $1 differs from the local one ($2)"
        diff "$1/summary.csv" "$work/local.csv" || true
        exit 1
    fi
    echo "the merged summary of $(ls "$1"/parts | wc -l) parts equals the local sweep's" \
        "($(($(wc -l <"$work/local.csv") - 1)) runs, $2)"
}

run_array "$work/out"
if [ -e "$work/out/runs" ]; then
    echo "FAILED: histories were written without --csv-dir"
    exit 1
fi
merge_matches "$work/out" "first submission"

# Two tasks lost: their parts gone, one journal torn inside its last line, the
# other with a digit changed in its first run.
cp -r "$work/out/journals" "$work/journals-before"
rm "$work/out/parts/part-1.csv" "$work/out/parts/part-2.csv" "$work/out/summary.csv"
journal=$work/out/journals/journal-1.csv
truncate -s $(($(stat -c %s "$journal") - 5)) "$journal"
sed -i '3s/^\([0-9]*\),\([0-9]\)/\1,9\2/' "$work/out/journals/journal-2.csv"
run_array "$work/out"
merge_matches "$work/out" "resubmitted after two tasks were lost"
if ! diff -r "$work/journals-before" "$work/out/journals"; then
    echo "FAILED: the journals of the resubmitted tasks differ from the first ones"
    exit 1
fi

# Histories kept when asked, thinned: steps 0 to 3000 at every 100th are 31 rows.
run_array "$work/histories" --csv-dir "$work/histories/runs" --csv-every 100
merge_matches "$work/histories" "with histories"
histories=$(find "$work/histories/runs" -name '*.csv' | wc -l)
rows=$(find "$work/histories/runs" -name '*.csv' -exec sh -c 'tail -n +2 "$1" | wc -l' _ {} \; |
    sort -u)
if [ "$histories" -ne 12 ] || [ "$rows" != 31 ]; then
    echo "FAILED: $histories histories of $rows rows, not 12 of 31"
    exit 1
fi
