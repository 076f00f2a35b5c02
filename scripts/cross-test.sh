#!/bin/bash
# The core and its tests cross-built for 64-bit ARM Linux (run under qemu-user) and for 64-bit
# Windows (MinGW-w64, run under wine64), each with GoogleTest built from Debian's sources. Besides the
# tests, core_tables prints the bits of every core table and of a fixed sequence of results; its output
# on each system must equal the host's byte for byte.
#   scripts/cross-test.sh <host build folder>   (JOBS sets the parallel build jobs)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
host_build="$(cd "${1:-build}" && pwd)"
jobs="${JOBS:-2}"
gtest_source="${TARVENIC_GTEST_SOURCE_DIR:-/usr/src/googletest}"

"$host_build/tests/core_tables" >"$host_build/core_tables.txt"

status=0
for target in aarch64-linux-gnu x86_64-w64-mingw32; do
  build="$root/build-$target"
  echo "=== $target ==="
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTARVENIC_WERROR=ON \
    -DTARVENIC_BUILD_APP=OFF \
    -DTARVENIC_BUILD_BENCH=OFF -DTARVENIC_GTEST_SOURCE_DIR="$gtest_source" >/dev/null
  cmake --build "$build" -j "$jobs" --target core_tests core_tables
  export TARVENIC_WINEPREFIX="$build/wineprefix"
  (cd "$build" && ctest --output-on-failure -R '^core_tests$') || status=1

  # core_tables under the same emulator as the tests, named here again: the toolchain file's
  # CMAKE_CROSSCOMPILING_EMULATOR, through which ctest ran them (qemu-aarch64 with the target's
  # libraries, or scripts/wine-run.sh).
  suffix=""
  [[ "$target" == *mingw* ]] && suffix=".exe"
  if [[ "$target" == aarch64* ]]; then
    qemu-aarch64 -L /usr/aarch64-linux-gnu "$build/tests/core_tables" >"$build/core_tables.txt"
  else
    "$root/scripts/wine-run.sh" "$build/tests/core_tables$suffix" | tr -d '\r' >"$build/core_tables.txt"
  fi
  if cmp -s "$host_build/core_tables.txt" "$build/core_tables.txt"; then
    echo "core_tables: $(wc -l <"$build/core_tables.txt") lines, the same bytes as on the host"
  else
    echo "core_tables: $target differs from the host:" >&2
    diff "$host_build/core_tables.txt" "$build/core_tables.txt" | head -20 >&2 || true
    status=1
  fi
done
exit $status
