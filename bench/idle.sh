#!/usr/bin/env bash
# Idle cost of the program: CPU time and wake-ups of an untouched window over a minute, under a
# virtual X server with a window manager (the window is active and its focused field has the caret).
#
#   bench/idle.sh [BUILD_DIR]       BUILD_DIR defaults to build
#   SECONDS_IDLE=60                 length of the measured window
#   SETTLE=15                       seconds between the window's appearance and the measurement;
#                                   the caret stops blinking 10 s after the last input
#   WM=openbox                      the window manager; WM=none for a bare X server
#   STRACE=0                        skip the second window, under strace
#
# First window, untraced: CPU time is the sum of every thread's run time from
# /proc/PID/task/*/schedstat (nanoseconds), with utime+stime from /proc/PID/stat (clock ticks)
# beside it; context switches per thread from /proc/PID/task/*/status, where a voluntary one is a
# thread that blocked (in poll, or waiting for a reply of the X server) and was woken again.
# Second window, under strace -f -C -tt: the system calls counted, and the wake episodes: bursts of
# system calls of any thread, apart by more than 0.2 s. The two timers tick every 4 s and 5 s and
# together every 20 s, so a minute holds 15 + 12 - 3 = 24 moments at which the program has work, or
# 26 when ticks fall on both edges. Ends with exit code 1 when a goal is not met: at most 50 ms of
# CPU per minute, and no more wake episodes than the timers' moments.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program="$build/app/tarvenic"
idle=${SECONDS_IDLE:-60}
settle=${SETTLE:-15}
wm=${WM:-openbox}
goal_cpu_ms=$((50 * idle / 60))
# Ticks of the 4 s and 5 s timers in the window, one more of each at its edges, less the joint ones.
timer_moments=$((idle / 4 + 1 + idle / 5 + 1 - idle / 20))

for tool in Xvfb xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "idle.sh: $tool is missing (make deps)" >&2; exit 2; }
done
[ "$wm" = none ] || command -v "$wm" >/dev/null || { echo "idle.sh: $wm is missing" >&2; exit 2; }
[ "${STRACE:-1}" = 0 ] || command -v strace >/dev/null || { echo "idle.sh: strace is missing" >&2; exit 2; }
[ -x "$program" ] || { echo "idle.sh: $program is not built" >&2; exit 2; }

source scripts/lib/display.sh
display_start "$wm"
work=$display_dir

"$program" >/dev/null 2>&1 &
app=$!
display_track "$app"
window=$(display_wait_window '^Ruvelta') || { echo "idle.sh: the window did not appear" >&2; exit 2; }
if [ "$wm" != none ]; then
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] ||
    { echo "idle.sh: the window manager did not activate the window" >&2; exit 2; }
fi
# Park the pointer outside the window: from here on nothing touches it.
xdotool mousemove 1270 1010
sleep "$settle"

# One line per thread: tid name run-ns voluntary involuntary
snapshot() {
  local task tid
  for task in /proc/"$app"/task/*; do
    tid=${task##*/}
    printf '%s %s %s %s %s\n' "$tid" "$(tr ' ' _ <"$task/comm")" "$(cut -d' ' -f1 "$task/schedstat")" \
      "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")" \
      "$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$task/status")"
  done
}
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }

snapshot >"$work/before"
ticks_before=$(ticks)
sleep "$idle"
snapshot >"$work/after"
ticks_after=$(ticks)
kill -0 "$app" 2>/dev/null || { echo "idle.sh: the program ended during the measurement" >&2; exit 2; }

echo "Idle window, ${idle} s after ${settle} s of settling, window manager: ${wm}"
awk -v hz="$(getconf CLK_TCK)" -v ticks=$((ticks_after - ticks_before)) -v goal_cpu="$goal_cpu_ms" '
  FNR == NR { ns[$1] = $3; vol[$1] = $4; invol[$1] = $5; next }
  {
    tid = $1
    d_ns = $3 - (tid in ns ? ns[tid] : 0)
    d_vol = $4 - (tid in vol ? vol[tid] : 0)
    d_invol = $5 - (tid in invol ? invol[tid] : 0)
    printf "  thread %-18s cpu %8.2f ms   context switches: %4d voluntary, %3d involuntary\n", $2, \
           d_ns / 1e6, d_vol, d_invol
    total_ns += d_ns
    total_vol += d_vol
  }
  END {
    printf "  %-25s cpu %8.2f ms   context switches: %4d voluntary   (utime+stime %d ms)\n", \
           "all threads", total_ns / 1e6, total_vol, ticks * 1000 / hz
    cpu_ok = total_ns / 1e6 <= goal_cpu
    printf "goal: CPU <= %d ms: %s\n", goal_cpu, cpu_ok ? "met" : "NOT MET"
    exit !cpu_ok
  }' "$work/before" "$work/after" && met=0 || met=1

if [ "${STRACE:-1}" != 0 ]; then
  echo
  echo "Another ${idle} s under strace -f -C -tt:"
  timeout -s INT "$idle" strace -f -C -tt -p "$app" -o "$work/strace" >/dev/null 2>&1 || true
  awk '/^ *[0-9.]+ +[0-9.]+ +[0-9]+ +[0-9]+ / || /^-/ || /syscall$/ || / total$/' "$work/strace" | sed 's/^/  /'
  # Wake episodes: the calls' times, sorted, split where nothing happened for more than 0.2 s.
  # (restart_syscall is strace resuming the calls it interrupted to attach.)
  grep -E '^[0-9]+ +[0-9:.]+ ' "$work/strace" | grep -Ev '<detached|restart_syscall' |
    awk '{split($2, t, ":"); print t[1] * 3600 + t[2] * 60 + t[3]}' | sort -n |
    awk -v moments="$timer_moments" '
      NR == 1 { first = $1 }
      NR == 1 || $1 - last > 0.2 { if (++episodes <= 40) at = at sprintf(" %.1f", $1 - first) }
      { last = $1 }
      END {
        printf "wake episodes: %d, at (s from the first):%s%s\n", episodes, at, (episodes > 40 ? " ..." : "")
        printf "most moments of the two timers in the window: %d\n", moments
        if (episodes == 0) {  # not even a timer: the trace did not work
          print "goal: no wake-ups but the timers'\'': no system calls traced"
          exit 1
        }
        ok = episodes <= moments
        printf "goal: no wake-ups but the timers'\'': %s\n", ok ? "met" : "NOT MET"
        exit !ok
      }' || met=1
fi
exit "$met"
