#!/bin/bash
# What a Windows screen reader gets through UI Automation, read from another process under wine 10
# (scripts/wine10-run.sh: a Debian 13 root): the installer's silent install in a new prefix, the
# installed program started, then tests/windows/uia_client.exe reads the window's tree (names and
# control types), the formula line after a solve typed with real keys (xdotool), and one focus
# change per Tab around the window's tab order.
#   tests/windows/uia.sh INSTALLER.exe OUTPUT_FOLDER      (OUTPUT_FOLDER inside the work tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
repo=$(cd "$here/../.." && pwd)
installer=$(realpath "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
source "$repo/scripts/lib/display.sh"
# shellcheck source=tests/windows/checks.sh
source "$here/checks.sh"
# shellcheck source=scripts/lib/targets.sh
source "$repo/scripts/lib/targets.sh"
w10() { bash "$repo/scripts/wine10-run.sh" "$@"; }
replay="bash tests/windows/uia.sh $1 $2"

# The client, built with wine 10's own UI Automation headers (MinGW-w64 10's lack IUIAutomation).
root=$(w10 --root)
mkdir -p "$out/include"
cp "$root"/usr/include/wine/wine/windows/uiautomation{,client,core,coreapi}.h "$out/include/"
"$(targets_windows)-g++-posix" -std=c++20 -municode -O2 -Wall -Wextra -Werror -I"$out/include" \
  "$here/uia_client.cpp" -o "$out/uia_client.exe" -static -lole32 -loleaut32 -luuid
client="$out/uia_client.exe"

display_start openbox 1280x1024x24
rm -rf "$out/wineprefix"
export TARVENIC_WINEPREFIX="$out/wineprefix"
stop_wine() { w10 wineserver -k >/dev/null 2>&1 || true; }
w10 wineserver -p60
display_at_exit stop_wine
timeout 300 bash "$repo/scripts/wine10-run.sh" wine wineboot --init >"$out/wineboot.log" 2>&1
timeout 120 bash "$repo/scripts/wine10-run.sh" wine "$installer" /S
check "installed under wine 10" present \
  "$([ -e "$TARVENIC_WINEPREFIX/drive_c/Program Files/Tarvenic/tarvenic.exe" ] && echo present || echo absent)"

w10 wine 'C:\Program Files\Tarvenic\tarvenic.exe' >"$out/program.log" 2>&1 &
display_track $!
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^Ruvelta' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAILED: the installed program shows no window; replay: $replay" >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1

tree() { timeout 60 bash "$repo/scripts/wine10-run.sh" wine "$client" tree Ruvelta | tr -d '\r'; }
# The names of the elements of one control type, in tree order, joined by "|".
names_of() { awk -F '\t' -v type="$1" '$1 == type { print $2 }' <<<"$2" | paste -sd '|'; }

echo "--- the tree at start"
start=$(tree)
echo "$start" >"$out/tree-start.txt"
check "window" "Ruvelta 1.0 (Cortesía de www.tarvenic.example)" "$(head -n 1 <<<"$start" | cut -f 2)"
check "window's control type" Window "$(head -n 1 <<<"$start" | cut -f 1)"
check "fields named by their captions" "(R) Resistencia|(E) Tensión|(I) Corriente|(W) Potencia" \
  "$(names_of Edit "$start")"
check "unit lists named by row and unit" \
  "Unidad de resistencia: Ohms|Unidad de tensión: V|Unidad de corriente: A (Ampere)|Unidad de potencia: W (Watt)" \
  "$(names_of ComboBox "$start")"
check "buttons" "Calcular|Borrar valores" "$(names_of Button "$start")"
check "the logo's description" yes \
  "$(names_of Image "$start" | grep -q '^Logotipo de Tarvenic Soft|' && echo yes || echo no)"
check "pictures without a description" 0 "$(awk -F '\t' '$1 == "Image" && $2 == ""' <<<"$start" | wc -l)"
check "pictures with one" 3 "$(awk -F '\t' '$1 == "Image" && $2 != ""' <<<"$start" | wc -l)"
check "captions read as text" yes \
  "$(names_of Text "$start" | grep -q '(R) Resistencia|(E) Tensión|(I) Corriente|(W) Potencia' && echo yes || echo no)"

echo "--- a solve by keys: R = 10, E = 5, Calcular"
# The caret starts in R; E is two Tabs on, Calcular six more.
xdotool type --delay 80 10
xdotool key --delay 80 Tab Tab
xdotool type --delay 80 5
xdotool key --delay 80 Tab Tab Tab Tab Tab Tab Return
formula="Fórmulas utilizadas: I = E / R   W = (E^2) / R"
line=""
for _ in $(seq 20); do
  line=$(tree | awk -F '\t' '$1 == "Text" && $2 ~ /^Fórmulas/ { sub(/ +$/, "", $2); print $2 }')
  [ "$line" == "$formula" ] && break
  sleep 0.5
done
check "the formula line after Calcular" "$formula" "$line"

echo "--- one focus change per Tab, in the tab order (from Calcular)"
order=("Button	Borrar valores" "Edit	(R) Resistencia" "ComboBox	Unidad de resistencia: Ohms"
  "Edit	(E) Tensión" "ComboBox	Unidad de tensión: V" "Edit	(I) Corriente"
  "ComboBox	Unidad de corriente: A (Ampere)" "Edit	(W) Potencia" "ComboBox	Unidad de potencia: W (Watt)"
  "Button	Calcular")
events="$out/focus.txt"
: >"$events"
timeout 120 bash "$repo/scripts/wine10-run.sh" wine "$client" focus Ruvelta 999 60 >"$events" 2>&1 &
listener=$!
display_track $listener
for _ in $(seq 200); do grep -q '^ready' "$events" && break; sleep 0.1; done
count() { grep -vc '^ready' <(tr -d '\r' <"$events") || true; }
for i in "${!order[@]}"; do
  xdotool key Tab
  for _ in $(seq 50); do [ "$(count)" -gt "$i" ] && break; sleep 0.1; done
  sleep 0.3  # a second event for the same Tab would come now
  check "Tab $((i + 1)): one event" $((i + 1)) "$(count)"
  check "Tab $((i + 1)): focus" "${order[$i]}" "$(tr -d '\r' <"$events" | grep -v '^ready' | sed -n "$((i + 1))p")"
done

if [ "$failures" -ne 0 ]; then
  echo "uia.sh: $failures check(s) failed; trees and events in $out; replay: $replay" >&2
  exit 1
fi
echo "uia.sh: every check passed"
