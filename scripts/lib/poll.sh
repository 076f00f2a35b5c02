# Sourced by the scripts that wait for something to happen (scripts/lib/display.sh sources it, so
# every script with a display has it). Bash only.
#
#   poll SECONDS COMMAND [ARGS]   runs COMMAND every 50 ms, its output discarded, until it succeeds
#                                 (returns 0) or SECONDS of wall time have passed (returns 1).
#                                 COMMAND may be a function: it runs in the calling shell, so the
#                                 variables it sets stay set
#   process_gone PID              succeeds once the process PID has ended (for poll)
#
# Every limit scales with the machine: poll waits SECONDS times TARVENIC_WAIT_SCALE, which, unless
# given, is set here (and exported, for the test programs started afterwards) from the load on the
# cores this process may use: 1 on an idle machine, 2 with every core busy, at most 10. What is
# waited for returns as soon as it is there; only a wait that fails takes longer on a busy machine.

if [ -z "${TARVENIC_WAIT_SCALE:-}" ]; then
  read -r poll_load _ </proc/loadavg
  poll_cores=$(nproc)
  TARVENIC_WAIT_SCALE=$(((${poll_load%.*} + poll_cores) / poll_cores))
  ((TARVENIC_WAIT_SCALE <= 10)) || TARVENIC_WAIT_SCALE=10
  export TARVENIC_WAIT_SCALE
  unset poll_load poll_cores
fi

poll() {
  local now end
  now=${EPOCHREALTIME//[!0-9]/}
  end=$((now + $1 * TARVENIC_WAIT_SCALE * 1000000))
  shift
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    now=${EPOCHREALTIME//[!0-9]/}
    ((now < end)) || return 1
    sleep 0.05
  done
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }
