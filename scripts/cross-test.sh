#!/bin/bash
# The core and its tests cross-built for other processors and for Windows, each with GoogleTest built
# from Debian's sources: Linux targets run under qemu-user (the emulator named in their toolchain
# file), Windows targets (MinGW-w64) under wine (scripts/wine-run.sh, or scripts/wine32-run.sh for
# 32-bit programs; a private prefix in the build folder). Besides the tests, core_tables prints the bits of every core table and of a fixed sequence
# of results; its output on each target must equal the host's byte for byte.
#   scripts/cross-test.sh <host build folder> <target triple>...
# Each target has cmake/toolchain-<triple>.cmake and builds in build-<triple>; JOBS sets the parallel
# build jobs. Ends with a line per target and its times, and fails if any target failed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
host_build="$(cd "${1:?usage: cross-test.sh <host build folder> <target triple>...}" && pwd)"
shift
jobs="${JOBS:-2}"
gtest_source="${TARVENIC_GTEST_SOURCE_DIR:-/usr/src/googletest}"

"$host_build/tests/core_tables" >"$host_build/core_tables.txt"

# Runs a program of the target's build the way ctest runs its tests there.
run_on_target() {
  local target=$1
  shift
  if [[ "$target" == i686-w64-mingw32 ]]; then
    "$root/scripts/wine32-run.sh" "$1.exe" "${@:2}" | tr -d '\r'
  elif [[ "$target" == *-w64-mingw32 ]]; then
    "$root/scripts/wine-run.sh" "$1.exe" "${@:2}" | tr -d '\r'
  else
    local qemu
    qemu=$(sed -n 's/^set(TARVENIC_CROSS_QEMU \(.*\))$/\1/p' "$root/cmake/toolchain-$target.cmake")
    "$qemu" -L "/usr/$target" "$@"
  fi
}

# Builds one target's core tests and core_tables.
build_target() {
  local target=$1 build="$root/build-$1"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTARVENIC_WERROR=ON \
    -DTARVENIC_BUILD_APP=OFF -DTARVENIC_BUILD_BENCH=OFF \
    -DTARVENIC_GTEST_SOURCE_DIR="$gtest_source" >/dev/null || return 1
  cmake --build "$build" -j "$jobs" --target core_tests core_tables
}

# Runs a built target's tests and compares its core_tables; prints why it failed, if it did.
test_target() {
  local target=$1 build="$root/build-$1"
  export TARVENIC_WINEPREFIX="$build/wineprefix"
  local tests_ok=0
  (cd "$build" && ctest --output-on-failure -R '^core_tests$') || tests_ok=1
  run_on_target "$target" "$build/tests/core_tables" >"$build/core_tables.txt" || {
    echo "core_tables: $target failed to run" >&2
    return 1
  }
  if cmp -s "$host_build/core_tables.txt" "$build/core_tables.txt"; then
    echo "core_tables: $(wc -l <"$build/core_tables.txt") lines, the same bytes as on the host"
  else
    echo "core_tables: $target differs from the host:" >&2
    diff "$host_build/core_tables.txt" "$build/core_tables.txt" | head -20 >&2 || true
    return 1
  fi
  return $tests_ok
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
