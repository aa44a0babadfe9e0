#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#SBATCH --job-name=pelloria-sweep
#SBATCH --output=pelloria-sweep-%A_%a.out
#
# One shard of a pelloria-sim sweep per task of a Slurm job array:
#
#   sbatch --array=0-(N-1) [--cpus-per-task C] pelloria-sweep.sbatch OUTDIR <sweep options...>
#
# Task K runs the runs i with i mod N = K on C workers, notes each finished run in
# its journal OUTDIR/journals/journal-K.csv and writes its part of the summary into
# OUTDIR/parts. It resumes: a task run again skips the runs its journal holds, so
# submitting the same array after a failure runs only what is missing. Once every
# task has ended, merge the parts:
#
#   pelloria-sim --merge --summary OUTDIR/summary.csv OUTDIR/parts/*.csv
#
# The sweep options need --clock-start; --shard, --jobs, --resume, --summary and
# --journal are given here. The runs' histories are kept only when the sweep
# options ask for them with --csv-dir DIR (all tasks may share DIR), thinned with
# --csv-every K. pelloria-sim is taken from PATH, or from $PELLORIA_SIM.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: sbatch --array=0-(N-1) [--cpus-per-task C] pelloria-sweep.sbatch OUTDIR <sweep options...>" >&2
    exit 2
fi
if [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
    echo "pelloria-sweep.sbatch: not a task of a job array; submit with sbatch --array=0-(N-1)" >&2
    exit 2
fi
outdir=$1
shift
mkdir -p "$outdir/parts" "$outdir/journals"
exec "${PELLORIA_SIM:-pelloria-sim}" "$@" --shard auto --jobs "${SLURM_CPUS_PER_TASK:-1}" \
    --resume --no-progress --journal "$outdir/journals/journal-$SLURM_ARRAY_TASK_ID.csv" \
    --summary "$outdir/parts/part-$SLURM_ARRAY_TASK_ID.csv"
