#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a small sweep as a 4-task job array on a single-node Slurm cluster started
# for the test, merges the parts and compares the result byte for byte with the
# same sweep run locally. Exits 77 (skipped) when not root or when the daemons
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
job=$(sbatch --parsable --array=0-3 --chdir="$work" "$slurm_scripts/pelloria-sweep.sbatch" \
    "$work/out" "${sweep[@]}")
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

failed=0
for task in 0 1 2 3; do
    if ! scontrol show job "${job}_$task" | grep -q "ExitCode=0:0"; then
        echo "FAILED: task $task did not succeed:"
        cat "$work/pelloria-sweep-${job}_$task.out" || true
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1

"$sim" --merge --summary "$work/out/summary.csv" "$work"/out/parts/*.csv
"$sim" "${sweep[@]}" --jobs 2 --no-progress --summary "$work/local.csv"
if ! cmp "$work/out/summary.csv" "$work/local.csv"; then
    echo "FAILED: the merged summary differs from the local one"
    diff "$work/out/summary.csv" "$work/local.csv" || true
    exit 1
fi
echo "the merged summary of $(ls "$work"/out/parts | wc -l) parts equals the local sweep's ($(($(wc -l <"$work/local.csv") - 1)) runs)"
