#!/usr/bin/env bash
# The Windows program's start-up beside a bare Qt window built the same way (MinGW-w64, the same Qt
# for Windows), both under wine64 on a virtual X server with openbox: wall time from process start
# to the first paint (hyperfine), and the ratio of the medians. Wine's own start of a process is in
# both times; the ratio is the program's share beyond it.
#
#   bench/startup-wine.sh [WINDOWS_BUILD_DIR]      default build-windows (make bench-startup-wine)
#   RUNS=20 WARMUP=3                               the defaults of the number of runs
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build-windows}" && pwd)
runs=${RUNS:-20}
warmup=${WARMUP:-3}
full="$build/startup_full.exe"
bare="$build/startup_bare.exe"
for program in "$full" "$bare"; do
  [ -f "$program" ] || { echo "startup-wine.sh: $program is not built" >&2; exit 2; }
done

source scripts/lib/display.sh
source scripts/lib/wine.sh
display_start openbox
wine_start "$build/wineprefix"
work=$display_dir
run="$PWD/scripts/wine-run.sh"

for program in "$full" "$bare"; do
  if ! timeout 60 "$run" "$program" >/dev/null 2>&1; then
    echo "startup-wine.sh: $program did not quit cleanly at its first paint" >&2
    exit 2
  fi
done

hyperfine -N --style basic --warmup "$warmup" --runs "$runs" --export-json "$work/times.json" \
  --command-name full "$run $full" --command-name bare "$run $bare"

timing() {
  jq -r --arg name "$1" '.results[] | select(.command == $name) |
    [.median * 1000, .mean * 1000, .stddev * 1000] | @tsv' "$work/times.json"
}
read -r med_full mean_full sd_full < <(timing full)
read -r med_bare mean_bare sd_bare < <(timing bare)
echo
echo "Start-up to first paint under wine $(dpkg-query -W -f="\${Version}" wine64 2>/dev/null), ${runs} runs after ${warmup} warm-up runs"
awk -v mf="$med_full" -v af="$mean_full" -v sf="$sd_full" -v mb="$med_bare" -v ab="$mean_bare" \
    -v sb="$sd_bare" 'BEGIN {
  printf "%-14s %12s %18s\n", "", "median (ms)", "mean ± sd (ms)"
  printf "%-14s %12.1f %11.1f ± %4.1f\n", "program", mf, af, sf
  printf "%-14s %12.1f %11.1f ± %4.1f\n", "bare window", mb, ab, sb
  printf "%-14s %11.2fx\n", "program/bare", mf / mb
}'
