#!/bin/bash
# The window tests of a Windows build folder under wine64, through ctest (whose emulator is
# scripts/wine-run.sh): on Qt's Windows platform (its offscreen one finds no fonts on Windows), in
# an X display with a window manager, and a wine prefix of the build folder with its own server.
#   tests/windows/window_tests.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
build=$(cd "$1" && pwd)
source "$here/../../scripts/lib/display.sh"
source "$here/../../scripts/lib/wine.sh"
display_start openbox
wine_start "$build/wineprefix"
cd "$build"
ctest --output-on-failure -R '^(ui_tests|long_text_tests|random_use_tests)$'
