#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A single-node Slurm cluster on this machine, for testing job arrays: munged,
# slurmctld and slurmd, with their key, sockets, configuration, state, logs and pid
# files all inside DIR. Client commands find it with SLURM_CONF=DIR/slurm.conf.
# Needs root (slurmd starts the jobs) and the packages slurmctld, slurmd,
# slurm-client and munge.
#
#   local-cluster.sh start DIR   starts the daemons and waits until the node is idle
#   local-cluster.sh stop DIR    cancels the jobs and stops the daemons
set -euo pipefail

usage() {
    echo "usage: local-cluster.sh start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
dir=$2
conf=$dir/slurm.conf
socket=$dir/munge/munge.socket

fail() {
    echo "local-cluster.sh: $*" >&2
    exit 1
}

# Whether something listens on TCP port $1 (IPv4 or IPv6).
port_in_use() {
    local hex
    hex=$(printf ':%04X' "$1")
    awk -v port="$hex" 'FNR > 1 && $4 == "0A" && substr($2, length($2) - 4) == port { found = 1 }
        END { exit !found }' /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

# Two free neighbouring ports: a port in use would make the daemons die and the
# clients talk to another cluster.
pick_ports() {
    local tries port
    for tries in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        if ! port_in_use "$port" && ! port_in_use $((port + 1)); then
            echo "$port"
            return 0
        fi
    done
    fail "found no two free ports"
}

# The pid in pid file $1 if it is a live process named $2.
live_pid() {
    local pid
    [ -f "$1" ] || return 1
    pid=$(cat "$1")
    [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$2" ] || return 1
    echo "$pid"
}

# Stops the daemon of pid file $1, named $2. A stopped daemon may stay a zombie for
# a few seconds, so a zombie counts as stopped.
stop_daemon() {
    local pid state i
    pid=$(live_pid "$1" "$2") || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 100); do
        state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
        case "$state" in "" | Z*) return 0 ;; esac
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

stop() {
    if [ -f "$conf" ] && live_pid "$dir/slurmctld.pid" slurmctld >/dev/null; then
        local jobs
        jobs=$(SLURM_CONF=$conf timeout 10 squeue -h -o %i 2>/dev/null || true)
        if [ -n "$jobs" ]; then
            # shellcheck disable=SC2086
            SLURM_CONF=$conf timeout 10 scancel $jobs 2>/dev/null || true
        fi
    fi
    stop_daemon "$dir/slurmd.pid" slurmd
    stop_daemon "$dir/slurmctld.pid" slurmctld
    stop_daemon "$dir/munge/munged.pid" munged
}

start() {
    [ "$(id -u)" -eq 0 ] || fail "needs root: slurmd runs the jobs"
    local tool
    for tool in munged mungekey slurmctld slurmd sinfo; do
        command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh installs it"
    done
    mkdir -p "$dir/munge" "$dir/state" "$dir/spool" "$dir/log"
    dir=$(cd "$dir" && pwd)
    conf=$dir/slurm.conf
    socket=$dir/munge/munge.socket
    # munged refuses a socket whose folders are not all world-searchable.
    chmod 755 "$dir" "$dir/munge"
    local up=$dir
    while [ "$up" != / ]; do
        up=$(dirname "$up")
        [ "$(($(stat -c %a "$up" | sed 's/^/0/') & 1))" -eq 1 ] ||
            fail "munged needs every folder above its socket to be world-searchable; $up is not"
    done

    rm -f "$dir/munge/munge.key"
    mungekey --create --keyfile="$dir/munge/munge.key"
    chmod 600 "$dir/munge/munge.key"
    munged --key-file="$dir/munge/munge.key" --socket="$socket" \
        --pid-file="$dir/munge/munged.pid" --log-file="$dir/log/munged.log" \
        --seed-file="$dir/munge/munged.seed" ||
        fail "munged did not start; see $dir/log/munged.log"
    munge -n -S "$socket" | unmunge -S "$socket" >/dev/null ||
        fail "munge credentials do not round-trip; see $dir/log/munged.log"

    local host port node
    host=$(hostname -s)
    port=$(pick_ports)
    node=$(slurmd -C | head -n 1)
    cat >"$conf" <<CONF
ClusterName=pelloria
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerParameters=batch_sched_delay=0,sched_min_interval=0
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
$node NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=debug Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF

    slurmctld -f "$conf" || fail "slurmctld did not start; see $dir/log/slurmctld.log"
    slurmd -f "$conf" -N "$host" || fail "slurmd did not start; see $dir/log/slurmd.log"
    local i state
    for i in $(seq 150); do
        state=$(SLURM_CONF=$conf timeout 5 sinfo -h -N -o %t 2>/dev/null || true)
        if [ "$state" = idle ]; then
            echo "SLURM_CONF=$conf"
            return 0
        fi
        sleep 0.2
    done
    fail "the node did not become idle in 30 s (state '$state'); see $dir/log"
}

case "$action" in
start)
    if ! (start); then
        stop
        exit 1
    fi
    ;;
stop) stop ;;
*) usage ;;
esac
