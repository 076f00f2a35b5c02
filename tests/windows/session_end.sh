#!/bin/bash
# The end of the session (logoff) for the real Windows program under wine64, in Xvfb with openbox:
# end_session.exe sends what Windows sends at logoff, once to the idle window and once while the
# notice of an empty "Calcular" is open. Each time the program must end by itself with exit code 0,
# the notice closed. (Windows itself ends a process once it has handled WM_ENDSESSION; wine's
# sender does not, so an exit here is the program's own.)
#   tests/windows/session_end.sh PROGRAM_FOLDER TOOLS_FOLDER OUTPUT_FOLDER
# TOOLS_FOLDER holds end_session.exe; OUTPUT_FOLDER gets the wine prefix and the logs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
program_dir=$(cd "$1" && pwd)
tools_dir=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
# shellcheck source=../../scripts/lib/display.sh
source "$here/../../scripts/lib/display.sh"
# shellcheck source=../../scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"

display_start openbox 1280x1024x24
wine_start "$out/wineprefix"
failures=0
for mode in idle notice; do
  wine_run "$program_dir/tarvenic.exe" >"$out/$mode.log" 2>&1 &
  pid=$!
  window=$(display_wait_window '^Ruvelta' 60) || { echo "FAIL $mode: no window"; exit 1; }
  sleep 1
  if [ "$mode" = notice ]; then
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    # From the first field, Tab eight times to "Calcular"; Space presses it with every field at 0.
    xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab space
    display_wait_window '^Information$' 20 >/dev/null || { echo "FAIL notice: it did not open"; failures=1; }
  fi
  wine_run "$tools_dir/end_session.exe" Ruvelta
  wine_wait_exit "$pid" 20 || true
  if [ "$wine_exit" = 0 ] && ! xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; then
    echo "ok   $mode: the end of the session ended the program with exit code 0"
  else
    echo "FAIL $mode: exit $wine_exit after the end of the session"
    failures=1
    kill "$pid" 2>/dev/null || true
  fi
done
wine_stop
[ "$failures" -eq 0 ] || echo "replay: tests/windows/session_end.sh $1 $2 $3"
exit "$failures"
