#!/usr/bin/env bash
# Runs a command with every core it may use already busy: one busy loop per core (nproc), at the
# command's own priority, ended with it. Pin both with taskset to stand for a smaller machine:
#   taskset -c 0,1 scripts/loaded.sh tests/desktop/close.sh sway build/app/tarvenic 15
set -euo pipefail
busy=()
stop_busy() { kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for ((core = 0; core < $(nproc); core++)); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
"$@"
