#!/usr/bin/env bash
# Runs a test program in a private window system:
#   run.sh x11 PROGRAM [ARGS]       Xvfb with openbox, Qt's X11 plugin
#   run.sh wayland PROGRAM [ARGS]   weston inside Xvfb, Qt's Wayland plugin (Qt draws the frames)
#   run.sh sway PROGRAM [ARGS]      sway inside Xvfb, Qt's Wayland plugin (sway draws the frames)
# TARVENIC_SCREEN sets the X11 session's screen (WIDTHxHEIGHTxDEPTH, default 1280x1024x24).
# TARVENIC_INPUT_DISPLAY names the X server that takes xdotool's keys in all three cases.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
lib=$here/../../scripts/lib
session=$1
shift
# shellcheck source=../../scripts/lib/display.sh
source "$lib/display.sh"
case $session in
  x11)
    display_start openbox "${TARVENIC_SCREEN:-1280x1024x24}"
    export TARVENIC_INPUT_DISPLAY=$DISPLAY QT_QPA_PLATFORM=xcb
    ;;
  wayland)
    # shellcheck source=../../scripts/lib/wayland.sh
    source "$lib/wayland.sh"
    wayland_start
    export TARVENIC_INPUT_DISPLAY=$WAYLAND_INPUT_DISPLAY
    ;;
  sway)
    # shellcheck source=../../scripts/lib/wayland.sh
    source "$lib/wayland.sh"
    wayland_start_sway
    export TARVENIC_INPUT_DISPLAY=$WAYLAND_INPUT_DISPLAY
    ;;
  *)
    echo "run.sh: unknown session $session" >&2
    exit 2
    ;;
esac
"$@"
