#!/usr/bin/env bash
# Start-up cost of the program beside a bare Qt window with the same widgets, under a virtual X
# server: wall time from process start to the first paint (hyperfine), CPU time, and peak memory
# (maximum resident set size from /usr/bin/time -v, the median of several runs), and the
# instructions executed to the first paint (valgrind's callgrind, when valgrind is installed).
#
#   bench/startup.sh [BUILD_DIR]        BUILD_DIR defaults to build
#   WM=openbox bench/startup.sh         the same with a window manager framing the windows
#   RUNS=30 WARMUP=3 RSS_RUNS=9         the defaults of the number of runs
#
# Both programs quit at their first paint (bench/first_paint.h). Needs hyperfine, jq, Xvfb and GNU
# time (scripts/debian-packages.txt). Ends with exit code 1 when a goal is not met.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-30}
warmup=${WARMUP:-3}
rss_runs=${RSS_RUNS:-9}
full="$build/bench/startup_full"
bare="$build/bench/startup_bare"
goal_ratio=1.15
goal_rss_mb=5

for tool in hyperfine jq Xvfb xprop /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (make deps)" >&2; exit 2; }
done
for program in "$full" "$bare"; do
  [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 2; }
done

source scripts/lib/display.sh
# shellcheck source=bench/startup-compare.sh
source bench/startup-compare.sh
display_start "${WM:-none}"
startup_time 30 "$runs" "$warmup" "$full" "$bare"

# Median of the maximum resident set size over rss_runs runs, in kilobytes.
peak_rss() {
  local program=$1 i
  for i in $(seq "$rss_runs"); do
    /usr/bin/time -v "$program" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
  done | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
rss_full=$(peak_rss "$full")
rss_bare=$(peak_rss "$bare")

# Instructions to the first paint, counted by callgrind: unlike the times, the same for the same
# build whatever else the machine is doing (forks, such as D-Bus's autolaunch, left out).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --child-silent-after-fork=yes "$1" \
    2>&1 >/dev/null | awk '/Collected :/ {print $NF}'
}
if command -v valgrind >/dev/null; then
  ins_full=$(instructions "$full")
  ins_bare=$(instructions "$bare")
fi

echo
echo "Start-up to first paint, ${runs} runs after ${warmup} warm-up runs${WM:+, window manager $WM}"
startup_table "$rss_full" "$rss_bare"
awk -v mf="$med_full" -v mb="$med_bare" -v rf="$rss_full" -v rb="$rss_bare" \
    -v goal_ratio="$goal_ratio" -v goal_rss="$goal_rss_mb" -v rss_runs="$rss_runs" '
  BEGIN {
    time_ok = mf / mb <= goal_ratio
    rss_ok = (rf - rb) / 1024 <= goal_rss
    printf "\ngoal: median time <= %.2fx the bare window: %s\n", goal_ratio, time_ok ? "met" : "NOT MET"
    printf "goal: peak memory <= bare + %d MB (median of %d runs): %s\n", goal_rss, rss_runs, \
           rss_ok ? "met" : "NOT MET"
    exit !(time_ok && rss_ok)
  }' || status=$?
if [ -n "${ins_full:-}" ] && [ -n "${ins_bare:-}" ]; then
  awk -v f="$ins_full" -v b="$ins_bare" 'BEGIN {
    printf "instructions to the first paint (callgrind): program %.1f M, bare window %.1f M, %.2fx\n",
           f / 1e6, b / 1e6, f / b }'
fi
exit "${status:-0}"
