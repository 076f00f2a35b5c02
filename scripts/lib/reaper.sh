# Sourced first by every test script that starts a window system, a compositor, a screen reader,
# wine or a browser, before it reads its arguments. Bash only.
#
#   source scripts/lib/reaper.sh
#
# Runs the calling script again under scripts/lib/reaper.py, once: whatever the script starts, even
# a daemon that leaves its parent, is ended when the script ends, fails, or is killed at its
# time-out (CTest kills only the process it started, with SIGKILL, so no exit trap runs then).

if [ -z "${TARVENIC_REAPER:-}" ]; then
  export TARVENIC_REAPER=1
  exec /usr/bin/python3 "${BASH_SOURCE[0]%/*}/reaper.py" "$BASH" "$0" "$@"
fi
