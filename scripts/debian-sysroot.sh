#!/bin/bash
# A sysroot for cross-building the whole program for another Debian architecture (arm64, armhf):
# Debian's Qt development packages of that architecture, the fonts the window is laid out for, and
# their dependencies, downloaded and unpacked into a folder with mmdebstrap. Nothing is installed on
# the build machine itself.
#   scripts/debian-sysroot.sh <architecture> <folder> [suite]   (suite: bookworm by default)
set -euo pipefail

arch="${1:?usage: debian-sysroot.sh <architecture> <folder> [suite]}"
folder="${2:?usage: debian-sysroot.sh <architecture> <folder> [suite]}"
suite="${3:-bookworm}"
packages=qt6-base-dev,qt6-svg-dev,libgl-dev,libegl-dev,libvulkan-dev,libxkbcommon-dev,libxcb1-dev
packages+=,fonts-liberation2,fonts-dejavu-core,fontconfig-config

# Qt's private headers (app/wayland_exit.cpp reads one) are unpacked alone: the packages that
# qt6-base-private-dev depends on bring the target's C library headers along, which, seen through
# Qt's include folders, would take the place of the cross compiler's own.
private_headers='cd "$1/tmp" && APT_CONFIG="$MMDEBSTRAP_APT_CONFIG" apt-get download -q qt6-base-private-dev:'"$arch"' &&
  dpkg-deb --extract qt6-base-private-dev_*.deb "$1" && rm qt6-base-private-dev_*.deb'
mmdebstrap --variant=extract --architectures="$arch" --include="$packages" \
  --extract-hook="$private_headers" "$suite" "$folder"
