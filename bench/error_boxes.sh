#!/usr/bin/env bash
# Resident memory of the real program over thousands of error boxes, under a virtual X server with a
# window manager: with R = -10 and W = 5 in the window and the focus on "Calcular", each Space opens
# the error box "Invalid floating point operation." and each Enter closes it, as a user would. The
# resident set size is printed every STEP boxes; a box that keeps memory once closed shows as a
# steady climb after the first step (which fills Qt's caches).
#
#   bench/error_boxes.sh [PROGRAM] [COUNT] [STEP]    defaults: build/app/tarvenic 2000 500
#
# Needs Xvfb, openbox and xdotool (scripts/debian-packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/tarvenic}
count=${2:-2000}
step=${3:-500}
[ -x "$program" ] || { echo "error_boxes.sh: $program is not built" >&2; exit 2; }

source scripts/lib/display.sh
display_start openbox

"$program" >/dev/null 2>&1 &
pid=$!
display_track "$pid"
window=$(display_wait_window '^Ruvelta') || { echo "error_boxes.sh: the window did not appear" >&2; exit 2; }
xdotool windowactivate --sync "$window"

# The focus starts in R with its "0" selected: R = -10, W = 5 (Tab visits each list on the way),
# then the focus to "Calcular".
xdotool type -- -10
xdotool key Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type 5
xdotool key Tab Tab
# One box with waits on both sides, so that the window manager has handed the focus over once.
box=('^Tarvenic 1.0$' 5)
wait_box() {
  if [ "$1" = open ]; then display_wait_window "${box[@]}" >/dev/null && return 0; fi
  if [ "$1" = closed ]; then display_wait_no_window "${box[@]}" && return 0; fi
  echo "error_boxes.sh: the error box did not come $1" >&2
  exit 2
}
xdotool key space
wait_box open
sleep 0.3
xdotool key Return
wait_box closed
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
sleep 0.5

printf '%8s  %10s\n' boxes "RSS (kB)"
printf '%8d  %10d\n' 0 "$(rss)"
first=0
for ((done = step; done <= count; done += step)); do
  keys=()
  for ((i = 0; i < step; i++)); do keys+=(space Return); done
  xdotool key --delay 15 "${keys[@]}"
  sleep 0.5
  now=$(rss)
  printf '%8d  %10d\n' "$done" "$now"
  [ "$done" -eq "$step" ] && first=$now
done
if [ "$count" -gt "$step" ]; then
  awk -v a="$first" -v b="$now" -v n="$((count - step))" \
    'BEGIN { printf "growth after the first box step: %d kB, %.0f bytes per box\n", b - a, (b - a) * 1024 / n }'
fi
# Every Space should have met the button and every Enter a box; say so when they fell out of step.
display_wait_no_window '^Tarvenic 1.0$' 2 && exit 0
echo "error_boxes.sh: a box was still open at the end: some keys did not meet a box or the button" >&2
