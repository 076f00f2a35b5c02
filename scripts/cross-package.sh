#!/bin/bash
# The whole program for another Debian architecture (arm64 or armhf), built through a sysroot: Qt
# from a folder made by scripts/debian-sysroot.sh (when it holds no Qt yet; nothing is installed on
# this machine), the window tests under qemu-user on the offscreen platform, and a .deb packed by
# cpack, whose fields and files are printed.
#   scripts/cross-package.sh <architecture> [build folder] [sysroot folder]
# The folders default to build-<architecture> and build-<architecture>-sysroot; JOBS sets the
# parallel build jobs.
set -euo pipefail

arch="${1:?usage: cross-package.sh <architecture> [build folder] [sysroot folder]}"
build="${2:-build-$arch}"
sysroot="${3:-build-$arch-sysroot}"
jobs="${JOBS:-2}"
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=lib/targets.sh
source "$root/scripts/lib/targets.sh"
triple=$(targets_triplet "$arch") || exit 2
libraries=$(targets_field "$triple" libraries)

# A sysroot made before the build needed Qt's private headers is made again.
if ! compgen -G "$sysroot/usr/include/$libraries/qt6/QtGui/*/QtGui/qpa/qplatformnativeinterface.h" >/dev/null; then
  rm -rf "$sysroot"
  bash "$root/scripts/debian-sysroot.sh" "$arch" "$sysroot"
fi
sysroot="$(cd "$sysroot" && pwd)"

window_tests=(ui_tests long_text_tests random_use_tests)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENIC_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$triple.cmake" -DTARVENIC_SYSROOT="$sysroot" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_BUILD_MULTIARCH)/cmake" \
  -DTARVENIC_BUILD_BENCH=OFF -DTARVENIC_GTEST_SOURCE_DIR=/usr/src/googletest
cmake --build "$build" -j "$jobs" --target tarvenic core_tests "${window_tests[@]}"
(cd "$build" && ctest --output-on-failure -j "$jobs" \
  -R "^($(IFS='|'; echo "core_tests|${window_tests[*]}"))\$")
rm -f "$build"/tarvenic_*_"$arch".deb
(cd "$build" && cpack -G DEB)
dpkg-deb -I "$build"/tarvenic_*_"$arch".deb
dpkg-deb -c "$build"/tarvenic_*_"$arch".deb
