#!/usr/bin/env bash
# Runs a command pinned to a few cores, each of them kept busy by a loop of its own, as on a slow
# machine whose other programs take half of each core: the tests must pass there as on a quiet
# fast one. With --idle the cores carry no loop (a quiet machine of that many cores).
#
#   tools/on-busy-cores.sh [--cores LIST] [--idle] command [arguments...]
#
# LIST is taskset's (for example 2,3 or 4-5); by default the first two cores this shell may use.
# Everything the command starts stays on those cores. The loops end with the command.
set -euo pipefail
usage() { sed -n '2,9s/^# \{0,1\}//p' "$0" >&2; exit 2; }
cores=""
busy=1
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) [ $# -ge 2 ] || usage; cores=$2; shift 2 ;;
    --idle) busy=0; shift ;;
    -h|--help) usage ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || usage
command -v taskset >/dev/null || { echo "taskset is missing (Debian's util-linux has it)" >&2; exit 1; }
# The cores of a taskset list (0-3,6), one a line.
each_core() {
  local part
  for part in ${1//,/ }; do seq "${part%-*}" "${part#*-}"; done
}
if [ -z "$cores" ]; then
  # The first two of the cores this shell may run on.
  cores=$(each_core "$(taskset -cp $$ | sed 's/.*: //')" | head -n 2 | paste -sd, -)
fi
loops=()
stop_loops() { for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_loops EXIT
if [ "$busy" -eq 1 ]; then
  for core in $(each_core "$cores"); do
    # At the tests' own priority, so that the scheduler shares each core between the loop and them.
    taskset -c "$core" bash -c 'while :; do :; done' &
    loops+=($!)
  done
fi
echo "on cores $cores$([ "$busy" -eq 1 ] && echo ", each with a busy loop" || echo ", idle"): $*" >&2
status=0
taskset -c "$cores" "$@" || status=$?
exit "$status"
