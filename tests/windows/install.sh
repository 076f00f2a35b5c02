#!/bin/bash
# The Windows packages under wine64: what the portable zip and the program carry, then the installer
# in a new private wine prefix: a silent install (/S), the program started from the target of its
# Start-menu shortcut and closed with Alt+F4, a silent uninstall, and nothing of it left behind.
#   tests/windows/install.sh INSTALLER.exe PORTABLE.zip OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
installer=$(realpath "$1")
zip=$(realpath "$2")
mkdir -p "$3"
out=$(cd "$3" && pwd)
source "$here/../../scripts/lib/display.sh"
source "$here/../../scripts/lib/wine.sh"

source "$here/checks.sh"
# shellcheck source=scripts/lib/targets.sh
source "$here/../../scripts/lib/targets.sh"
objdump=$(targets_windows)-objdump
present() { [ -e "$1" ] && echo present || echo absent; }

echo "--- the packages"
check "installer" "PE32+ GUI x86-64" \
  "$(file -b "$installer" | grep -o 'PE32+\|(GUI)\|x86-64' | tr -d '()' | tr '\n' ' ' | sed 's/ $//')"
check "installer made by NSIS" yes "$(grep -qa NullsoftInst "$installer" && echo yes || echo no)"
listing=$(cmake -E tar tf "$zip")
for file in tarvenic.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll NOTICES.txt; do
  check "zip holds $file" yes "$(grep -q "^Tarvenic-[^/]*/$file\$" <<<"$listing" && echo yes || echo no)"
done
rm -rf "$out/portable"
mkdir -p "$out/portable"
(cd "$out/portable" && cmake -E tar xf "$zip")
exe=$(echo "$out"/portable/Tarvenic-*/tarvenic.exe)
# The version resource's strings are UTF-16: each name followed by its value.
resource=$(strings -el -n 3 "$exe" | tr '\n' '|')
check "version resource: product" yes "$(grep -q '|ProductName|Tarvenic|' <<<"|$resource" && echo yes || echo no)"
check "version resource: version" yes "$(grep -q '|ProductVersion|1.0|' <<<"|$resource" && echo yes || echo no)"
check "icon resource" yes \
  "$("$objdump" -h "$exe" | grep -q '\.rsrc' && echo yes || echo no)"
# Every program file stripped: no debug section in any DLL or program of the zip.
while IFS= read -r -d '' binary; do
  check "no debug sections: ${binary#"$out"/portable/Tarvenic-*/}" "" \
    "$("$objdump" -h "$binary" | awk '$2 ~ /^\.debug/ { printf "%s ", $2 }')"
done < <(find "$out"/portable -name '*.dll' -print0 -o -name '*.exe' -print0)
# The notices name each other party's parts, its version and where its source is.
notices=$(echo "$out"/portable/Tarvenic-*/NOTICES.txt)
for line in "Tarvenic Soft" "Qt 6.4.2" "apt-get source qt6-base=6.4.2" "+#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)" \
  "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE" "GCC RUNTIME LIBRARY EXCEPTION" \
  "Files: mingw-w64-libraries/winpthreads/*" "Files: src/3rdparty/freetype/*"; do
  check "notices: $line" yes "$(grep -qF -- "$line" "$notices" && echo yes || echo no)"
done

echo "--- silent install"
rm -rf "$out/wineprefix"
display_start openbox 1280x1024x24
wine_start "$out/wineprefix"
drive_c=$TARVENIC_WINEPREFIX/drive_c
folder="$drive_c/Program Files/Tarvenic"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarvenic"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvenic'
timeout 120 "$here/../../scripts/wine-run.sh" "$installer" /S
for file in tarvenic.exe Qt6Widgets.dll platforms/qwindows.dll NOTICES.txt Uninstall.exe; do
  check "installed $file" present "$(present "$folder/$file")"
done
check "Start-menu entry" present "$(present "$menu/Tarvenic.lnk")"
entry=$(wine_run reg query "$key" 2>/dev/null | tr -d '\r' || true)
check "Apps & features: name" yes "$(grep -q 'DisplayName.*REG_SZ.*Tarvenic' <<<"$entry" && echo yes || echo no)"
check "Apps & features: icon" yes \
  "$(grep -qi 'DisplayIcon.*REG_SZ.*Program Files\\Tarvenic\\tarvenic.exe' <<<"$entry" && echo yes || echo no)"
check "Apps & features: uninstaller" yes \
  "$(grep -qi 'UninstallString.*Program Files\\Tarvenic\\Uninstall.exe' <<<"$entry" && echo yes || echo no)"

echo "--- the program from its Start-menu shortcut"
check "shortcut target" yes \
  "$(strings "$menu/Tarvenic.lnk" | grep -qi 'Program Files\\Tarvenic\\.*tarvenic.exe' && echo yes || echo no)"
wine_run start /wait /unix "$menu/Tarvenic.lnk" >"$out/program.log" 2>&1 &
started=$!
display_track $started
if window=$(display_wait_window '^Ruvelta' 120); then
  check "running from" yes \
    "$(pgrep -af 'Program Files.Tarvenic.*tarvenic.exe' >/dev/null && echo yes || echo no)"
  sleep 2
  wine_screenshot "$out/installed.png"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
  wine_wait_exit $started
  check "exit code" 0 "$wine_exit"
else
  check "window of the installed program" shown missing
fi

echo "--- silent uninstall"
# The uninstaller copies itself to the temporary folder and goes on from there.
wine_run "$folder/Uninstall.exe" /S
uninstalled() { [ ! -e "$folder" ] && [ ! -e "$menu" ]; }
poll 60 uninstalled || true
check "program folder" absent "$(present "$folder")"
check "Start-menu folder" absent "$(present "$menu")"
check "Apps & features entry" absent \
  "$(wine_run reg query "$key" >/dev/null 2>&1 && echo present || echo absent)"
leftovers=$(find "$drive_c" -iname '*tarvenic*' 2>/dev/null || true)
check "files named after the program" "" "$leftovers"

if [ $failures -ne 0 ]; then
  echo "install.sh: $failures checks failed; see $out" >&2
  exit 1
fi
echo "install.sh: every check passed"
