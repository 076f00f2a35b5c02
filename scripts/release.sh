#!/bin/bash
# Every download of a release, built from the last commit into dist/ with their checksums:
#   tarvenic_<version>_amd64.deb, _arm64.deb, _armhf.deb    the Debian packages
#   Tarvenic-<version>-win64.exe, Tarvenic-<version>-win64.zip   the Windows installer and zip
#   Tarvenic-<version>-web.tar.gz                           the web site
#   Tarvenic-<version>-source.tar.gz                        the source (git archive of the commit)
#   SHA256SUMS
# The web site's archive comes from `make dist-web DIST=<folder>`. A tree with uncommitted changes
# to tracked files is refused (the packages would not match the source archive) unless RELEASE_DIRTY=1.
# JOBS sets the parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
dist="${DIST:-dist}"
jobs="${JOBS:-$(nproc)}"
version="$(sed -n 's/^project(Tarvenic VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[[ -n "$version" ]] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }
if [[ -n "$(git status --porcelain --untracked-files=no)" && "${RELEASE_DIRTY:-0}" != 1 ]]; then
  echo "release.sh: uncommitted changes; commit them first (or RELEASE_DIRTY=1 make release)" >&2
  git status --short --untracked-files=no >&2
  exit 1
fi
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

rm -rf "$dist"
mkdir -p "$dist"
make --no-print-directory package JOBS="$jobs"
make --no-print-directory package-arm64 JOBS="$jobs"
make --no-print-directory package-armhf JOBS="$jobs"
make --no-print-directory package-windows JOBS="$jobs"
cp build/tarvenic_"$version"_amd64.deb build-arm64/tarvenic_"$version"_arm64.deb \
  build-armhf/tarvenic_"$version"_armhf.deb build-windows/Tarvenic-"$version"-win64.exe \
  build-windows/Tarvenic-"$version"-win64.zip "$dist/"

make --no-print-directory dist-web DIST="$(realpath "$dist")" JOBS="$jobs"

git archive --format=tar --prefix="tarvenic-$version/" HEAD | gzip -9n >"$dist/Tarvenic-$version-source.tar.gz"
sums="$(cd "$dist" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort | xargs sha256sum)"
echo "$sums" >"$dist/SHA256SUMS"
echo "release.sh: the downloads of $(git log -1 --format=%h) in $dist:"
(cd "$dist" && ls -l && cat SHA256SUMS)
