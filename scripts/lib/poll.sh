# Sourced by the scripts that wait for something to happen (scripts/lib/display.sh sources it, so
# every script with a display has it). Bash only.
#
#   poll SECONDS COMMAND [ARGS]   runs COMMAND every 50 ms, its output discarded, until it succeeds
#                                 (returns 0) or SECONDS of wall time have passed (returns 1).
#                                 COMMAND may be a function: it runs in the calling shell, so the
#                                 variables it sets stay set
#   process_gone PID              succeeds once the process PID has ended (for poll)

poll() {
  local now end
  now=${EPOCHREALTIME//[!0-9]/}
  end=$((now + $1 * 1000000))
  shift
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    now=${EPOCHREALTIME//[!0-9]/}
    ((now < end)) || return 1
    sleep 0.05
  done
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }
