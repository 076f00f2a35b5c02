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
display_start "${WM:-none}"
work=$display_dir

# Each program must end by itself at its first paint; one that does not would hang hyperfine.
for program in "$full" "$bare"; do
  if ! timeout 30 "$program" >/dev/null 2>&1; then
    echo "startup.sh: $program did not quit cleanly at its first paint" >&2
    exit 2
  fi
done

hyperfine -N --style basic --warmup "$warmup" --runs "$runs" --export-json "$work/times.json" \
  --command-name full "$full" --command-name bare "$bare"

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

# name: median, mean, stddev, user + system (ms), from hyperfine's export.
timing() {
  jq -r --arg name "$1" '.results[] | select(.command == $name) |
    [.median * 1000, .mean * 1000, .stddev * 1000, (.user + .system) * 1000] | @tsv' "$work/times.json"
}
read -r med_full mean_full sd_full cpu_full < <(timing full)
read -r med_bare mean_bare sd_bare cpu_bare < <(timing bare)

echo
echo "Start-up to first paint, ${runs} runs after ${warmup} warm-up runs${WM:+, window manager $WM}"
awk -v mf="$med_full" -v af="$mean_full" -v sf="$sd_full" -v cf="$cpu_full" -v rf="$rss_full" \
    -v mb="$med_bare" -v ab="$mean_bare" -v sb="$sd_bare" -v cb="$cpu_bare" -v rb="$rss_bare" \
    -v goal_ratio="$goal_ratio" -v goal_rss="$goal_rss_mb" -v rss_runs="$rss_runs" '
  BEGIN {
    printf "%-14s %12s %18s %15s %14s\n", "", "median (ms)", "mean ± sd (ms)", "user+sys (ms)", "max RSS (MB)"
    printf "%-14s %12.1f %11.1f ± %4.1f %15.1f %14.1f\n", "program", mf, af, sf, cf, rf / 1024
    printf "%-14s %12.1f %11.1f ± %4.1f %15.1f %14.1f\n", "bare window", mb, ab, sb, cb, rb / 1024
    ratio = mf / mb
    extra = (rf - rb) / 1024
    printf "%-14s %11.2fx %18s %14.2fx %+13.1f\n", "program/bare", ratio, "", cf / cb, extra
    time_ok = ratio <= goal_ratio
    rss_ok = extra <= goal_rss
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
