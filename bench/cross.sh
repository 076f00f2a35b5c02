#!/usr/bin/env bash
# core_bench on 32-bit processors beside x86-64, all three under qemu-user on this machine: armhf
# (qemu-arm) and i386 (qemu-i386) cross-built, and this machine's own x86-64 build under
# qemu-x86_64, so that the three run under the same emulator's conditions. An emulator's times are
# no measure of a real processor's speed; side by side they show a path that is out of proportion on
# one of them (the portable 128-bit division where no 128-bit integer type exists, say).
#
#   bench/cross.sh [HOST_BUILD]    default: build (its bench/core_bench must be built)
#
# Google Benchmark for each target comes from a folder made by mmdebstrap (build-bench-sysroot-<arch>,
# made when missing); nothing is installed on this machine. Extra arguments for core_bench go in
# BENCH_ARGS (default: 3 repetitions). JOBS sets the parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
host_build=${1:-build}
jobs=${JOBS:-2}
read -r -a bench_args <<<"${BENCH_ARGS:---benchmark_repetitions=3}"
[ -x "$host_build/bench/core_bench" ] || { echo "cross.sh: $host_build/bench/core_bench is not built" >&2; exit 2; }

# Only the summary table of a run: from its "Summary" line to the end.
summary() { sed -n '/^Summary/,$p'; }

# shellcheck source=../scripts/lib/targets.sh
source scripts/lib/targets.sh
for arch in armhf i386; do
  triplet=$(targets_triplet "$arch")
  qemu=$(targets_field "$triplet" runner)
  sysroot=$root/build-bench-sysroot-$arch
  build=$root/build-bench-$triplet
  [ -d "$sysroot/usr/include/benchmark" ] ||
    mmdebstrap --variant=extract --architectures="$arch" --include=libbenchmark-dev bookworm "$sysroot"
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$triplet.cmake" \
    -DTARVENIC_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENIC_WERROR=ON \
    -DTARVENIC_BUILD_APP=OFF -DTARVENIC_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target core_bench >/dev/null
  echo "=== $arch ($qemu)"
  "$qemu" -L "$sysroot" "$build/bench/core_bench" "${bench_args[@]}" >"$build/core_bench.txt"
  summary <"$build/core_bench.txt"
done
echo "=== x86-64 (qemu-x86_64)"
qemu-x86_64 "$host_build/bench/core_bench" "${bench_args[@]}" >"$host_build/core_bench-qemu.txt"
summary <"$host_build/core_bench-qemu.txt"
