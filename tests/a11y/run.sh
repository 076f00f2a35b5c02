#!/usr/bin/env bash
# Runs an AT-SPI client against the real program under a virtual X server with a window manager,
# a private session bus and the accessibility bus.
#
#   tests/a11y/run.sh PROGRAM                 the screen-reader test (tests/a11y/screen_reader_test.py)
#   tests/a11y/run.sh PROGRAM dump            prints what the window exposes, control by control
#   tests/a11y/run.sh PROGRAM orca            what the Orca screen reader speaks (tests/a11y/orca_test.py)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
root=$(cd "$here/../.." && pwd)
program=$1
mode=${2:-test}

for tool in Xvfb openbox xdotool xprop dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher \
  /usr/libexec/at-spi2-registryd; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (make deps)" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
  echo "run.sh: /usr/bin/python3 cannot import pyatspi (python3-pyatspi)" >&2
  exit 2
}

# shellcheck source=../../scripts/lib/display.sh
source "$root/scripts/lib/display.sh"
# shellcheck source=../../scripts/lib/a11y.sh
source "$root/scripts/lib/a11y.sh"
display_start openbox
work=$display_dir
a11y_start "$work/bus"

case $mode in
  orca)
    for tool in speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic; do
      command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (make deps)" >&2; exit 2; }
    done
    /usr/bin/python3 -c 'import orca.orca' 2>/dev/null || {
      echo "run.sh: /usr/bin/python3 cannot import orca (orca)" >&2
      exit 2
    }
    # shellcheck source=../../scripts/lib/orca.sh
    source "$root/scripts/lib/orca.sh"
    orca_start "$work"
    /usr/bin/python3 "$here/orca_test.py" "$program" "$work/spoken.txt" "$work/orca-debug.log"
    ;;
  dump)
    "$program" >"$work/program.log" 2>&1 &
    pid=$!
    display_track "$pid"
    /usr/bin/python3 "$here/dump.py" "$pid"
    ;;
  *)
    /usr/bin/python3 "$here/screen_reader_test.py" "$program"
    ;;
esac
