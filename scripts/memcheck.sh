#!/usr/bin/env bash
# Valgrind memcheck over a short session of the real window: start, a solve, a unit change, a
# notice, a reset, a solve ending in an error box, and the close (the scripted session of
# tests/ui/random_use_test.cpp, then the application object's shutdown), with full leak checking.
#
#   scripts/memcheck.sh [BUILD_DIR]     default: build-memcheck, configured and built here
#
# Prints the leak and error summaries and every definitely or indirectly lost block whose stack
# passes through the project's own code; fails on any memcheck error or such a block.
# scripts/memcheck.supp holds the suppressions (third-party top frames only).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-memcheck}
log=$build/memcheck.log

mkdir -p "$build"
{ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENIC_BUILD_BENCH=OFF &&
  cmake --build "$build" -j "$(nproc)" --target random_use_tests; } >"$build/memcheck-build.log" 2>&1 ||
  { cat "$build/memcheck-build.log"; exit 1; }

status=0
mkdir -p "$build/runtime" && chmod 700 "$build/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/runtime" \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=50 \
    --fullpath-after="$root/" \
    --suppressions="$root/scripts/memcheck.supp" --log-file="$log" \
    "$build/tests/random_use_tests" --gtest_filter=RandomUse.AScriptedSessionReachesEachOutcome \
    >"$build/memcheck.out" 2>&1 || status=$?

grep -E 'definitely lost:|indirectly lost:|possibly lost:|still reachable:|suppressed:|ERROR SUMMARY' "$log" |
  sed 's/^==[0-9]*== *//'
grep -E '^\[  (PASSED|FAILED) ' "$build/memcheck.out" || true

# Loss records (a record ends at the next blank line) that pass through the project's sources.
own=$(awk '/are (definitely|indirectly) lost in loss record/ {record = 1}
           record {text = text $0 "\n"}
           record && /^==[0-9]+== *$/ {if (text ~ /[( ](core|ui|app|tests)\/[A-Za-z0-9_\/]+\.(cpp|h):/) printf "%s", text; record = 0; text = ""}' "$log")
if [ -n "$own" ]; then
  echo "Lost blocks allocated through the project's own code:"
  echo "$own"
  status=1
else
  echo "No definitely or indirectly lost block passes through the project's own code."
fi
echo "Full report: $log"
exit "$status"
