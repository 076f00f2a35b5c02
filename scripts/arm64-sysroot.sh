#!/bin/bash
# An arm64 sysroot for cross-building the whole program: Debian's arm64 Qt development packages, the
# fonts the window is laid out for, and their dependencies, downloaded and unpacked into a folder
# with mmdebstrap. Nothing is installed on the build machine itself.
#   scripts/arm64-sysroot.sh <folder> [suite]   (suite: bookworm by default)
set -euo pipefail

folder="${1:?usage: arm64-sysroot.sh <folder> [suite]}"
suite="${2:-bookworm}"
packages=qt6-base-dev,qt6-svg-dev,libgl-dev,libegl-dev,libvulkan-dev,libxkbcommon-dev
packages+=,fonts-liberation2,fonts-dejavu-core,fontconfig-config

mmdebstrap --variant=extract --architectures=arm64 --include="$packages" "$suite" "$folder"
