#!/bin/bash
# The static site in the browser: the core, its tests and the site built with Debian's emscripten in
# a build folder of their own (the preset wasm), the site in its folder site/. The host build's
# target `web` runs it (make web); each run builds only what changed.
#   scripts/web-build.sh <host build folder> <wasm build folder>
# The host build gives render_svg, which draws the manifest's icons from assets/icon.svg. JOBS sets
# the parallel build jobs. emscripten's cache of system libraries goes to the user's cache (EM_CACHE),
# first filled with links to Debian's prebuilt one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
host_build=$(cd "${1:?usage: web-build.sh <host build folder> <wasm build folder>}" && pwd)
wasm_build=${2:?}
jobs="${JOBS:-2}"

version=$(em++ --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')
export EM_CACHE="${EM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvenic/emscripten-$version}"
export EM_FROZEN_CACHE=""  # Debian's configuration freezes the cache: this one may grow
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # acorn for emscripten's JavaScript optimiser
if [ ! -e "$EM_CACHE/sysroot_install.stamp" ] && [ -d /usr/share/emscripten/cache ]; then
  mkdir -p "$EM_CACHE"
  cp -as /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

# Configured once; the build itself configures again when a CMakeLists.txt changed.
if [ ! -e "$wasm_build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset wasm -B "$wasm_build" \
    -DTARVENIC_GTEST_SOURCE_DIR="${TARVENIC_GTEST_SOURCE_DIR:-/usr/src/googletest}" \
    -DTARVENIC_HOST_RENDER_SVG="$host_build/assets/render_svg") >/dev/null
fi
cmake --build "$wasm_build" -j "$jobs" --target web_site core_tests core_tables solve_bench
echo "web-build.sh: the site is in $wasm_build/site ($(du -sk "$wasm_build/site" | cut -f1) kB)"
