#!/bin/bash
# The window tests of a Windows build folder under wine64, through ctest (whose emulator is
# scripts/wine-run.sh): on Qt's offscreen platform, but with an X display for wine's own windows
# and a wine prefix of the build folder with its own wine server.
#   tests/windows/window_tests.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
source "$here/../../scripts/lib/display.sh"
source "$here/../../scripts/lib/wine.sh"
display_start none
wine_start "$build/wineprefix"
cd "$build"
ctest --output-on-failure -R '^(ui_tests|long_text_tests|random_use_tests)$'
