#!/bin/bash
# The core and its tests cross-built for other processors and for Windows, each with GoogleTest built
# from Debian's sources; ctest runs them under the runner of the target's line in
# cmake/cross-targets.txt (qemu-user, or wine in a private prefix in the build folder). Besides the
# tests, core_tables writes the bits of every core table and of a fixed sequence of results; the
# CTest entry core_tables_same_as_host compares them with the host's, byte for byte.
#   scripts/cross-test.sh <host build folder> <target triplet>...
# Each target has cmake/toolchain-<triplet>.cmake and builds in build-<triplet>; JOBS sets the
# parallel build jobs. Ends with a line per target and its times, and fails if any target failed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
host_build="$(cd "${1:?usage: cross-test.sh <host build folder> <target triple>...}" && pwd)"
shift
jobs="${JOBS:-2}"
gtest_source="${TARVENIC_GTEST_SOURCE_DIR:-/usr/src/googletest}"

host_tables="$host_build/core_tables.txt"
"$host_build/tests/core_tables" "$host_tables"

# Builds one target's core tests and core_tables.
build_target() {
  local target=$1 build="$root/build-$1"
  (cd "$root" && TARVENIC_TARGET=$target cmake --preset cross -B "$build" \
    -DTARVENIC_GTEST_SOURCE_DIR="$gtest_source" -DTARVENIC_HOST_CORE_TABLES="$host_tables") \
    >/dev/null || return 1
  cmake --build "$build" -j "$jobs" --target core_tests core_tables
}

# Runs a built target's tests, core_tables among them; shows where its tables differ, if they do.
test_target() {
  local build="$root/build-$1"
  export TARVENIC_WINEPREFIX="$build/wineprefix"
  (cd "$build" && ctest --output-on-failure -R '^core_') && return 0
  if [ -f "$build/tests/core_tables.txt" ] && ! cmp -s "$host_tables" "$build/tests/core_tables.txt"; then
    echo "core_tables: the first differences from the host:" >&2
    diff "$host_tables" "$build/tests/core_tables.txt" | head -20 >&2 || true
  fi
  return 1
}

# A target's tests run (under an emulator, mostly on one processor) while the next target builds;
# their output is shown once they end, in the order of the targets.
status=0
summary=()
testers=()
for target in "$@"; do
  echo "=== $target: build ==="
  start=$SECONDS
  if build_target "$target"; then
    log="$root/build-$target/cross-test.log"
    (
      tests_start=$SECONDS
      if test_target "$target" >"$log" 2>&1; then result=passed; else result=FAILED; fi
      printf '%-26s %s (build %d s, tests %d s)\n' "$target" "$result" $((tests_start - start)) \
        $((SECONDS - tests_start)) >>"$log"
    ) &
    testers+=("$target:$!")
  else
    summary+=("$(printf '%-26s FAILED to build in %d s' "$target" $((SECONDS - start)))")
    status=1
  fi
done
for tester in "${testers[@]}"; do
  target=${tester%%:*}
  wait "${tester##*:}" || true
  log="$root/build-$target/cross-test.log"
  echo "=== $target: tests ==="
  head -n -1 "$log"
  summary+=("$(tail -n 1 "$log")")
  [[ "${summary[-1]}" == *" passed "* ]] || status=1
done
printf '%s\n' "${summary[@]}"
exit $status
