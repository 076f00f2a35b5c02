#!/usr/bin/env bash
# Instructions of one parse, one format and one solve, ours beside the long double way
# (bench/core_instructions.cpp), counted by valgrind's callgrind: a figure that no machine's speed or
# load moves, only the code and the compiler. Parse and format are per text (the set of field texts
# and values of core_bench, divided by their number).
#
#   bench/instructions.sh [BUILD_DIR]    default: build (its bench/core_instructions must be built)
#   CALLS=1000                           calls of each counted function
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
calls=${CALLS:-1000}
program=$build/bench/core_instructions
[ -x "$program" ] || { echo "instructions.sh: $program is not built" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 2; }

# Instructions inside FUNCTION (and what it calls) per call, divided by PER_CALL items as well.
count() {
  local collected
  collected=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$1" \
    "$program" "$calls" 2>&1 >/dev/null | awk '/Collected :/ {print $NF}')
  [ -n "$collected" ] || { echo "instructions.sh: callgrind counted nothing in $1" >&2; exit 1; }
  echo $((collected / (calls * $2)))
}

read -r texts values < <("$program" --sizes)

echo "Instructions per call (callgrind, $calls calls each)"
printf '%-10s %10s %12s %8s\n' "" ours "long double" ratio
row() {
  local ours library
  ours=$(count "$2" "$4")
  library=$(count "$3" "$4")
  awk -v n="$1" -v o="$ours" -v l="$library" 'BEGIN { printf "%-10s %10d %12d %7.2fx\n", n, o, l, l / o }'
}
row parse counted_parse counted_strtold "$texts"
row format counted_format counted_snprintf "$values"
row solve counted_solve counted_long_double_solve 1
