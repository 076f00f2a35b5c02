#!/usr/bin/env bash
# The real window under five desktop palettes and both styles Qt offers (Fusion, Windows) at 1x and
# 2x, each in a screenshot measured from its pixels (tests/desktop/palette_pixels.py): the logo
# without fringe and with a readable wordmark, the borders of fields, lists and buttons visible. The
# palettes and the style come from the qt6ct platform theme, as a desktop's settings give them: the
# style's own light palette (Fusion's also without a platform theme), qt6ct's "darker" and mid-grey
# "dusk" schemes, black on white and white on black. The scale is QT_SCALE_FACTOR. Under Xvfb with
# openbox.
#
#   tests/desktop/palettes.sh PROGRAM OUTDIR     screenshots in OUTDIR (PALETTE-STYLE@Nx.xwd, and
#                                                .png with ImageMagick's convert installed)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/reaper.sh
source "$here/../../scripts/lib/reaper.sh"
root=$(cd "$here/../.." && pwd)
program=$1
out=$2
mkdir -p "$out"

# shellcheck source=../../scripts/lib/display.sh
source "$root/scripts/lib/display.sh"
display_start openbox 2560x1600x24
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# qt6ct's colour schemes list the palette's roles in QPalette's order: WindowText, Button, Light,
# Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window, Shadow, Highlight,
# HighlightedText, Link, LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText,
# PlaceholderText. A high-contrast theme gives every shade of the face the face's own colour.
scheme() {  # scheme FILE FOREGROUND BACKGROUND HIGHLIGHT
  local f=$2 b=$3 h=$4 colours
  colours="$f, $b, $b, $b, $b, $b, $f, $f, $f, $b, $b, $b, $h, $b, $f, $f, $b, $b, $b, $f, $f"
  printf '[ColorScheme]\nactive_colors=%s\ninactive_colors=%s\ndisabled_colors=%s\n' \
    "$colours" "$colours" "$colours" >"$1"
}
scheme "$display_dir/black-on-white.conf" '#ff000000' '#ffffffff' '#ff000080'
scheme "$display_dir/white-on-black.conf" '#ffffffff' '#ff000000' '#ff00ffff'

status=0
for style in Fusion Windows; do
  for palette in light dark dusk black-on-white white-on-black; do
    name=$palette-$style
    config="$display_dir/config-$name"
    mkdir -p "$config/qt6ct"
    case $palette in
      light) theme="" ;;
      dark) theme=/usr/share/qt6ct/colors/darker.conf ;;
      dusk) theme=/usr/share/qt6ct/colors/dusk.conf ;;
      *) theme="$display_dir/$palette.conf" ;;
    esac
    printf '[Appearance]\ncustom_palette=%s\ncolor_scheme_path=%s\nstyle=%s\n' \
      "$([ -n "$theme" ] && echo true || echo false)" "$theme" "$style" >"$config/qt6ct/qt6ct.conf"
    for scale in 1 2; do
      shot="$out/$name@${scale}x"
      if [ "$name" = light-Fusion ]; then  # a desktop without a platform theme
        QT_SCALE_FACTOR=$scale "$program" &
      else
        QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$config QT_SCALE_FACTOR=$scale "$program" &
      fi
      pid=$!
      window=$(display_wait_window '^Ruvelta') || { echo "palettes.sh: no window for $name"; exit 2; }
      xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
      xdotool key shift+Tab  # the focus to "Borrar valores": no field shows its focus border
      sleep 1
      xwd -silent -id "$window" >"$shot.xwd"
      kill "$pid"
      wait "$pid" || true
      # The PNG copy is for people to look at, measured nowhere: without it the test still holds.
      if convert -version 2>/dev/null | grep -q ImageMagick; then
        convert "xwd:$shot.xwd" "$shot.png" || echo "palettes.sh: no PNG copy of $shot.xwd (convert failed)"
      fi
      /usr/bin/python3 "$here/palette_pixels.py" "$shot.xwd" "$scale" "$name" || status=1
    done
  done
done
[ "$status" -eq 0 ] || echo "replay: tests/desktop/palettes.sh $program $out"
exit "$status"
