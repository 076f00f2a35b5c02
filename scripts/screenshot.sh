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

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox &
pids+=($!)
sleep 1
"$program" &
pids+=($!)
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name '^Ruvelta' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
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
