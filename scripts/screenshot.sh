#!/usr/bin/env bash
# Starts the program in a virtual X server with a window manager and saves a screenshot of its
# window, frame included.
#   scripts/screenshot.sh OUTPUT.png          the window as it opens
#   scripts/screenshot.sh OUTPUT.png solve    after typing R = 2.2 kOhm and I = 5 mA and "Calcular"
set -euo pipefail
cd "$(dirname "$0")/.."
output=$1
mode=${2:-start}
program=${TARVENIC:-build/app/tarvenic}
bash scripts/deps.sh scripts/screenshot-packages.txt >/dev/null

source scripts/lib/display.sh
display_start openbox 1024x768x24
"$program" &
display_track $!
window=$(display_wait_window '^Ruvelta') || { echo "screenshot.sh: the window did not appear" >&2; exit 2; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1

if [ "$mode" = solve ]; then
  # Edit1 has the focus: pick K Ohms, type R, pick mA for I, type I, press "Calcular".
  xdotool key --delay 100 Tab Up shift+Tab
  xdotool type --delay 50 "2.2"
  xdotool key --delay 100 Tab Tab Tab Tab Tab Down shift+Tab
  xdotool type --delay 50 "5"
  xdotool key --delay 100 Tab Tab Tab Tab space
  sleep 1
fi

xwd -root -silent | /usr/bin/convert xwd:- -crop 664x438+94+120 +repage "$output"
echo "saved $output"
