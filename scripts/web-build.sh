#!/bin/bash
# The static site in the browser: the core and its tests built with Debian's emscripten in a build
# folder of their own, then every file of the site assembled in the site folder.
#   scripts/web-build.sh <host build folder> <wasm build folder> <site folder>
# The host build gives render_svg, which draws the manifest's icons from assets/icon.svg. JOBS sets
# the parallel build jobs. emscripten's cache of system libraries goes to the user's cache (EM_CACHE),
# first filled with links to Debian's prebuilt one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
host_build=${1:?usage: web-build.sh <host build folder> <wasm build folder> <site folder>}
wasm_build=${2:?}
site=${3:?}
jobs="${JOBS:-2}"

version=$(em++ --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')
export EM_CACHE="${EM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvenic/emscripten-$version}"
export EM_FROZEN_CACHE=""  # Debian's configuration freezes the cache: this one may grow
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # acorn for emscripten's JavaScript optimiser
if [ ! -e "$EM_CACHE/sysroot_install.stamp" ] && [ -d /usr/share/emscripten/cache ]; then
  mkdir -p "$EM_CACHE"
  cp -as /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

cmake -S "$root" -B "$wasm_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-wasm32-emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTARVENIC_WERROR=ON \
  -DTARVENIC_BUILD_APP=OFF -DTARVENIC_BUILD_BENCH=OFF \
  -DTARVENIC_GTEST_SOURCE_DIR="${TARVENIC_GTEST_SOURCE_DIR:-/usr/src/googletest}" >/dev/null
cmake --build "$wasm_build" -j "$jobs" --target core_tests core_tables tarvenic_web web_page solve_bench
cmake --build "$host_build" -j "$jobs" --target render_svg

rm -rf "$site.new"
mkdir -p "$site.new"
cp "$wasm_build/web/index.html" "$wasm_build/web/manifest.webmanifest" "$wasm_build/web/tarvenic.mjs" \
  "$wasm_build/web/tarvenic.wasm" "$root/web/site/style.css" "$root/web/site/app.js" "$root/web/site/core.js" \
  "$root/assets/icon.svg" "$root/assets/logo.svg" "$root/assets/logo-dark.svg" "$root"/assets/banner-*.svg "$site.new/"
# The manifest's icons: drawn from the SVG, reduced to a palette of 32 colours (no dithering, so
# that flat areas stay flat) and recompressed losslessly; the same bytes from the same drawing.
for size in 192 512; do
  QT_QPA_PLATFORM=offscreen "$host_build/assets/render_svg" "$root/assets/icon.svg" \
    "$site.new/icon-$size.drawn.png" "$size"
  pngquant --nofs --strip --speed 1 --force --output "$site.new/icon-$size.palette.png" 32 \
    "$site.new/icon-$size.drawn.png"
  zopflipng -y -m "$site.new/icon-$size.palette.png" "$site.new/icon-$size.png" >/dev/null
  rm "$site.new/icon-$size.drawn.png" "$site.new/icon-$size.palette.png"
done

# The scripts minified: the glue emscripten writes carries much the page never calls.
for script in "$site.new"/*.js "$site.new"/*.mjs; do
  terser "$script" --module --compress passes=2 --mangle --output "$script.min"
  mv "$script.min" "$script"
done

# The service worker caches every file under a name made from their contents.
mapfile -t files < <(cd "$site.new" && find . -maxdepth 1 -type f -printf "%f\n" | LC_ALL=C sort)
build=$(cd "$site.new" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
# The page once, as "./" (the manifest's start): the worker answers index.html from that entry.
list=$(printf '"./", '; printf '"%s", ' "${files[@]}" | sed 's/"index.html", //')
sed -e "s/{{build}}/$build/" -e "s|{{files}}|[${list%, }]|" "$root/web/site/sw.js" |
  terser --compress --mangle --output "$site.new/sw.js"

# Beside each file its brotli and gzip forms, for a host that serves them as they are (where they
# are smaller); gzip without name or time, so that the bytes depend on the file alone.
for file in "${files[@]}" sw.js; do
  brotli --best --stdout "$site.new/$file" >"$site.new/$file.br"
  gzip --best --no-name --stdout "$site.new/$file" >"$site.new/$file.gz"
  for packed in "$site.new/$file.br" "$site.new/$file.gz"; do
    [ "$(stat -c %s "$packed")" -lt "$(stat -c %s "$site.new/$file")" ] || rm "$packed"
  done
done

rm -rf "$site"
mv "$site.new" "$site"
echo "web-build.sh: the site is in $site (build $build, ${#files[@]} files and sw.js)"
