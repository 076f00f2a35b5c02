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

mmdebstrap --variant=extract --architectures="$arch" --include="$packages" "$suite" "$folder"
