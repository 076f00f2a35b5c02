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
# shellcheck source=bench/startup-compare.sh
source bench/startup-compare.sh
display_start openbox
wine_start "$build/wineprefix"
startup_time 60 "$runs" "$warmup" "$full" "$bare" "$PWD/scripts/wine-run.sh"
echo
echo "Start-up to first paint under wine $(dpkg-query -W -f="\${Version}" wine64 2>/dev/null), ${runs} runs after ${warmup} warm-up runs"
startup_table
