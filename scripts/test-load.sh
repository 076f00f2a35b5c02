#!/usr/bin/env bash
# Every CTest entry of a build folder, RUNS times in a row, each with every core already busy: one
# busy loop per core this script may use, at the tests' own priority, and `ctest -j <cores>`. A run
# passes when every test passes and no process of it is left once ctest has returned. A line per
# run, then the count; exit code 1 when any run failed.
#   scripts/test-load.sh BUILD [RUNS]          RUNS: 10 by default
# The cores are those the script is given: `taskset -c 0-3 make test-load` loads and tests four.
set -euo pipefail
build=$(cd "${1:?usage: test-load.sh BUILD [RUNS]}" && pwd)
runs=${2:-10}
cores=$(nproc)
logs=$build/test-load
mkdir -p "$logs"

busy=()
stop_busy() { kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for ((core = 0; core < cores; core++)); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

# The processes that carry this run's mark in their environment, ctest's children and theirs.
left_of() {
  { grep -l -s -z -x "TARVENIC_LOAD_RUN=$1" /proc/[0-9]*/environ || true; } | cut -d/ -f3 | while read -r pid; do
    ps -o pid=,args= -p "$pid" || true
  done
}

echo "test-load.sh: $runs runs of ctest -j $cores in $build, with $cores busy loops on the same cores"
failed=0
for ((run = 1; run <= runs; run++)); do
  mark="$$-$run"
  start=$SECONDS
  status=passed
  if ! (cd "$build" && TARVENIC_LOAD_RUN=$mark ctest -j "$cores" --output-on-failure) >"$logs/run-$run.log" 2>&1; then
    status="failed: $(grep -E '^\s+[0-9]+ - ' "$logs/run-$run.log" | sed 's/^ *[0-9]* - //' | tr '\n' ' ')"
  fi
  left=$(left_of "$mark")
  if [ -n "$left" ]; then
    status+=" (left running after ctest: $(echo "$left" | wc -l) processes)"
    printf '    %s\n' "${left//$'\n'/$'\n'    }"
    echo "$left" | awk '{print $1}' | xargs -r kill -KILL 2>/dev/null || true
  fi
  [ "$status" = passed ] || failed=$((failed + 1))
  echo "test-load.sh: run $run of $runs: $status, $((SECONDS - start)) s (log: $logs/run-$run.log)"
done
echo "test-load.sh: $((runs - failed)) of $runs loaded runs passed"
[ "$failed" -eq 0 ]
