#!/bin/bash
# The real Windows program under wine64, in Xvfb with openbox, driven by real keys and clicks
# (xdotool). Field texts are read back through the clipboard (Ctrl+C in the field, then the X
# clipboard that wine shares). Saves a screenshot at each step.
#   tests/windows/desktop.sh PROGRAM_FOLDER TOOLS_FOLDER OUTPUT_FOLDER
# PROGRAM_FOLDER holds tarvenic.exe with its DLLs (the unpacked portable zip), TOOLS_FOLDER
# regional_settings.exe; OUTPUT_FOLDER gets the screenshots, the program's wine prefix and logs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
program_dir=$(cd "$1" && pwd)
tools_dir=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
source "$here/../../scripts/lib/display.sh"
source "$here/../../scripts/lib/wine.sh"

source "$here/checks.sh"
step() { echo "--- $*"; }

display_start openbox 1280x1024x24
wine_start "$out/wineprefix"
# The decimal separator of a new prefix is "."; a run stopped half-way may have left ",".
wine_run "$tools_dir/regional_settings.exe" . >/dev/null

keys() { xdotool key --clearmodifiers --delay 80 "$@"; }
type_text() { xdotool type --delay 80 -- "$1"; }

# Clicks at a place of the window's canvas, which starts at the top-left corner of the client area.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}

# The text of the focused field: Ctrl+A, Ctrl+C, then the X clipboard, which wine hands over on
# request a moment after the copy. Copies again each second until the text is EXPECTED, for at most
# 10 s, so that a field still being written is read again.
clipboard_is() {
  clipboard=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$clipboard" == "$1" ]
}
copy_is() {
  keys ctrl+a ctrl+c
  poll 1 clipboard_is "$1"
}
field_text() {
  clipboard=""
  poll 10 copy_is "$1" || true
  echo "$clipboard"
}

# Waits for a box whose caption matches PATTERN, saves a screenshot, answers it with Return and
# waits until it is gone.
answer_box() {
  local pattern=$1 name=$2 box
  if ! box=$(display_wait_window "$pattern" 20); then
    check "box $pattern" open "missing"
    return
  fi
  check "box caption" "${pattern//[\^$]/}" "$(xdotool getwindowname "$box")"
  sleep 0.5
  wine_screenshot "$out/$name.png"
  keys Return
  display_wait_no_window "$pattern" 20 || check "box $pattern after Return" closed open
  sleep 0.3
}

step "start"
wine_run "$program_dir/tarvenic.exe" >"$out/program.log" 2>&1 &
program=$!
display_track $program
window=$(display_wait_window '^Ruvelta' 120) || {
  echo "FAILED: the window did not appear" >&2
  exit 1
}
check "caption" "Ruvelta 1.0 (Cortesía de www.tarvenic.example)" "$(xdotool getwindowname "$window")"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 2
wine_screenshot "$out/start.png"

step "R = 10, E = 5, Calcular"
# The caret starts in R: typing goes there.
type_text 10
check "R typed at start" 10 "$(field_text 10)"
keys Tab Tab
type_text 5
keys Tab Tab Tab Tab Tab Tab Return
sleep 1
keys shift+Tab shift+Tab
check "W" 2.5 "$(field_text 2.5)"
keys shift+Tab shift+Tab
check "I" 0.5 "$(field_text 0.5)"
wine_screenshot "$out/solved.png"

step "Calcular with four values: the notice"
click_at 153 183
answer_box '^Information$' notice
click_at 180 115
check "I after the notice" 0.5 "$(field_text 0.5)"

step "E from V to mV"
click_at 180 83
keys Tab Down
sleep 0.5
keys shift+Tab
check "E in mV" 5000 "$(field_text 5000)"
wine_screenshot "$out/unit.png"

step "Borrar valores, R = -10 and W = 5: the error box"
click_at 254 183
click_at 180 51
keys ctrl+a
type_text -10
click_at 180 147
keys ctrl+a
type_text 5
click_at 153 183
answer_box '^Tarvenic 1.0$' error
click_at 180 51
check "R after the error" -10 "$(field_text -10)"

step "Alt+F4"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
keys alt+F4
wine_wait_exit $program
check "exit code" 0 "$wine_exit"

step "the user's decimal separator ',' (regional settings), set before the start"
# Wine keeps the regional settings a program has read for the life of that program (a cache in its
# kernelbase that only the program's own SetLocaleInfo updates), so a change while the program runs
# cannot reach it here, though the WM_SETTINGCHANGE broadcast does. On Windows the program reads
# the separator again on that broadcast; here the setting is made before the program starts.
wine_run "$tools_dir/regional_settings.exe" , >"$out/regional.log" 2>&1
cat "$out/regional.log"
wine_run "$program_dir/tarvenic.exe" >>"$out/program.log" 2>&1 &
program=$!
display_track $program
window=$(display_wait_window '^Ruvelta' 120) || {
  echo "FAILED: the window did not appear" >&2
  exit 1
}
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
type_text 10
keys Tab Tab
type_text 5
click_at 153 183
sleep 1
click_at 180 115
check "I with the separator ','" 0,5 "$(field_text 0,5)"
wine_screenshot "$out/comma.png"
wine_run "$tools_dir/regional_settings.exe" . >/dev/null
keys alt+F4
wine_wait_exit $program

if [ $failures -ne 0 ]; then
  echo "desktop.sh: $failures checks failed; screenshots in $out" >&2
  exit 1
fi
echo "desktop.sh: every check passed; screenshots in $out"
