#!/usr/bin/env bash
# The real program closed again and again on a Wayland compositor, as a user closes it, counting the
# closes after which it does not end:
#   tests/desktop/close.sh SESSION PROGRAM [ROUNDS]
# SESSION: wayland (weston, inside Xvfb; Qt draws the title bar) or sway (which draws the frames).
# Each round starts the program four times and ends it each way once: by its close box (weston: a
# click on the close button of Qt's title bar; sway: its `kill`, the close request its keys send) and
# by SIGTERM, each with no box open and with the notice of an empty "Calcular" open (the close box
# closes the notice first, then the window). The program must end within 10 s (scaled, see
# scripts/lib/poll.sh) with exit code 0; one that does not is a hang: its threads' stacks are printed
# (gdb) and it is killed. A line per close, then the counts; exit code 1 when any close failed.
# ROUNDS: 3 by default.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
lib=$here/../../scripts/lib
session=$1
program=$2
rounds=${3:-3}
# shellcheck source=../../scripts/lib/display.sh
source "$lib/display.sh"
# shellcheck source=../../scripts/lib/wayland.sh
source "$lib/wayland.sh"
case $session in
  wayland) wayland_start ;;
  sway) wayland_start_sway ;;
  *)
    echo "close.sh: unknown session $session" >&2
    exit 2
    ;;
esac

# The rectangle "X1 Y1 X2 Y2" of PID's visible window whose title matches the pattern, from the
# compositor (weston's scene graph through its debug protocol; sway's tree); fails if there is none.
window_rectangle() {
  local pid=$1 title=$2
  if [ "$session" = wayland ]; then
    weston-debug scene-graph 2>/dev/null | /usr/bin/python3 -c '
import re, sys
pid, title = sys.argv[1], re.compile(sys.argv[2])
lines = sys.stdin.read().splitlines()
for i, line in enumerate(lines):
    m = re.search(r"role xdg_toplevel, PID (\d+), .*top-level window \x27(.*)\x27 of ", line)
    if m and m.group(1) == pid and title.search(m.group(2)):
        p = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", lines[i + 1])
        print(*p.groups()); sys.exit(0)
sys.exit(1)' "$pid" "$title"
  else
    swaymsg -s "$(sway_socket)" -t get_tree 2>/dev/null | /usr/bin/python3 -c '
import json, re, sys
pid, title = int(sys.argv[1]), re.compile(sys.argv[2])
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("pid") == pid and title.search(node.get("name") or "") and node.get("focused"):
        r = node["rect"]; print(r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]); sys.exit(0)
sys.exit(1)' "$pid" "$title"
  fi
}

sway_socket() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n 1; }

found_rectangle=""
find_window() { found_rectangle=$(window_rectangle "$1" "$2"); }

# Closes PID's window whose title matches the pattern as its close box does.
close_box() {
  local pid=$1 title=$2 y1 x2
  if [ "$session" = wayland ]; then
    read -r _ y1 x2 _ <<<"$found_rectangle"
    # weston moves its pointer by the X pointer's relative motion: sweep to the far corner and to
    # the origin first. The close button sits at the right end of Qt's 30-pixel title bar.
    DISPLAY=$WAYLAND_INPUT_DISPLAY xdotool mousemove 1279 1023 sleep 0.1 mousemove 0 0 sleep 0.1 \
      mousemove $((x2 - 17)) $((y1 + 15)) sleep 0.2 click 1
  else
    swaymsg -s "$(sway_socket)" "[pid=$pid title=\"$title\"] kill" >/dev/null
  fi
}

stacks() {
  gdb -p "$1" -batch -ex 'thread apply all bt 8' 2>/dev/null | grep -E '^(Thread|#)' | sed 's/^/    /' || true
}

window_title='^Ruvelta'
notice_title='^Information$'
closes=0 hangs=0 failures=0
for ((round = 1; round <= rounds; round++)); do
  for way in close-box close-box+notice sigterm sigterm+notice; do
    closes=$((closes + 1))
    "$program" >"$display_dir/program.log" 2>&1 &
    pid=$!
    outcome=""
    if ! poll 10 find_window "$pid" "$window_title"; then
      outcome="no window"
    elif [ "${way#*+}" = notice ]; then
      # The focus is in the first field: eight Tabs reach "Calcular"; with no values it shows the notice.
      DISPLAY=$WAYLAND_INPUT_DISPLAY xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Return
      poll 10 find_window "$pid" "$notice_title" || outcome="no notice"
    fi
    if [ -z "$outcome" ]; then
      sleep "${TARVENIC_CLOSE_PAUSE:-1}"
      case $way in
        close-box)
          close_box "$pid" "$window_title"
          ;;
        close-box+notice)
          close_box "$pid" "$notice_title"
          if poll 10 find_window "$pid" "$window_title"; then
            close_box "$pid" "$window_title"
          else
            outcome="no window after the notice"
          fi
          ;;
        sigterm*) kill -TERM "$pid" ;;
      esac
    fi
    if [ -n "$outcome" ]; then
      failures=$((failures + 1))
      kill -KILL "$pid" 2>/dev/null || true
    elif ! poll 10 process_gone "$pid"; then
      outcome="hung"
      hangs=$((hangs + 1))
      stacks "$pid"
      kill -KILL "$pid" 2>/dev/null || true
    fi
    code=0
    wait "$pid" || code=$?
    if [ -z "$outcome" ]; then
      outcome="ended, exit code $code"
      [ "$code" -eq 0 ] || failures=$((failures + 1))
    fi
    echo "close.sh: $session round $round, $way: $outcome"
    [ "$outcome" = "ended, exit code 0" ] || sed 's/^/    /' "$display_dir/program.log" | tail -n 20
  done
done
echo "close.sh: $session: $closes closes, $hangs hung, $((failures)) other failures"
if ((hangs + failures > 0)); then
  echo "replay: tests/desktop/close.sh $session $program $rounds"
  exit 1
fi
