#!/bin/bash
# The site in the browser as one archive for a static host: Tarvenic-<version>-web.tar.gz, every file
# of the site under Tarvenic-<version>-web/, in byte order, with the time SOURCE_DATE_EPOCH (the last
# commit's, as the Makefile exports it) and no owner, so that one commit gives the same bytes.
#   scripts/dist-web.sh <site folder> <folder for the archive>      (make dist-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site=${1:?usage: dist-web.sh <site folder> <folder for the archive>}
dist=${2:?}
if [ ! -e "$site/sw.js" ]; then
  echo "dist-web.sh: no site in $site (make web builds it; it needs emscripten and node)" >&2
  exit 1
fi
version="$(sed -n 's/^project(Tarvenic VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"
mkdir -p "$dist"
archive="$(cd "$dist" && pwd)/Tarvenic-$version-web.tar.gz"
(cd "$site" && find . -type f -printf '%P\n' | LC_ALL=C sort |
  tar --no-recursion --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --transform "s,^,Tarvenic-$version-web/," -cf - -T -) |
  gzip -9n >"$archive"
echo "dist-web.sh: $archive ($(du -k "$archive" | cut -f1) kB)"
