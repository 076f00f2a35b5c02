#!/usr/bin/env bash
# Builds the Debian package and checks what a user would install: the files, the dependencies,
# that the desktop entry and the metainfo pass the freedesktop validators, and that lintian finds
# no error in the package.
#   check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$source_dir/assets/example.tarvenic.Tarvenic.desktop"
appstreamcli validate --no-net --pedantic "$source_dir/assets/example.tarvenic.Tarvenic.metainfo.xml" >/dev/null \
  || appstreamcli validate --no-net "$source_dir/assets/example.tarvenic.Tarvenic.metainfo.xml"

(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/tarvenic_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = tarvenic ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0 ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for wanted in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins \
              fonts-liberation2 fonts-dejavu-core; do
  # Debian 13 renamed some libraries for the 64-bit time_t transition (libqt6core6t64).
  grep -Eq "\b${wanted//+/\\+}(t64)?\b" <<<"$depends" || fail "Depends lacks $wanted"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bqt6-wayland\b' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
grep -q '\bqt6-wayland\b' <<<"$depends" && fail "qt6-wayland is a hard dependency"
# CMake joins a list of strings with ";": the long description must be one text.
description=$(dpkg-deb -f "$deb" Description)
if grep -q ';' <<<"$description"; then fail "stray ';' in the description: $description"; fi
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "no long description"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for wanted in ./usr/bin/tarvenic \
              ./usr/share/applications/example.tarvenic.Tarvenic.desktop \
              ./usr/share/metainfo/example.tarvenic.Tarvenic.metainfo.xml \
              ./usr/share/icons/hicolor/16x16/apps/example.tarvenic.Tarvenic.png \
              ./usr/share/icons/hicolor/32x32/apps/example.tarvenic.Tarvenic.png \
              ./usr/share/icons/hicolor/48x48/apps/example.tarvenic.Tarvenic.png \
              ./usr/share/icons/hicolor/scalable/apps/example.tarvenic.Tarvenic.svg \
              ./usr/share/doc/tarvenic/copyright \
              ./usr/share/doc/tarvenic/changelog.gz \
              ./usr/share/man/man1/tarvenic.1.gz; do
  grep -qx "$wanted" <<<"$files" || fail "missing $wanted"
done
# Nothing outside /usr, and no build or test leftovers.
if grep -v '^\./usr/' <<<"$files" | grep -vqx '\./'; then fail "files outside /usr"; fi
if grep -Eq 'test|bench|fuzz|\.a$|\.h$' <<<"$files"; then fail "development files in the package"; fi

dpkg-deb -x "$deb" "$work/root"
for size in 16 32 48; do
  file_size=$(od -An -tu1 -j16 -N8 "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/example.tarvenic.Tarvenic.png" |
              awk '{print ($3*256+$4) "x" ($7*256+$8)}')
  [ "$file_size" = "${size}x${size}" ] || fail "icon $size is $file_size"
done
desktop-file-validate "$work/root/usr/share/applications/example.tarvenic.Tarvenic.desktop"
[ "$(zcat "$work/root/usr/share/doc/tarvenic/changelog.gz" | dpkg-parsechangelog -l- -SVersion)" = 1.0 ] ||
  fail "the changelog's version is not the package's"

# Errors fail the check; warnings and notes are shown.
lintian --fail-on error --no-tag-display-limit "$deb" | sed 's/^/lintian: /' || fail "lintian reports errors"
echo "package checks passed"
