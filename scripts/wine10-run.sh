#!/bin/bash
# Runs wine 10 (Debian 13's) from a Debian 13 root: Debian 12's wine 8 has no UI Automation client,
# wine 10 reads another process's window tree through it. The root is made by mmdebstrap on first
# use and kept outside the work tree for every work tree of this machine:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tarvenic/wine10-trixie        (TARVENIC_WINE10_ROOT overrides)
# It is made again when its package list below changes. The work tree is bind-mounted at its own
# path inside and the X display's socket is shared, so programs, files and windows keep their
# names; the prefix is TARVENIC_WINEPREFIX (inside the work tree).
#   scripts/wine10-run.sh wine PROGRAM [ARGUMENTS...]
#   scripts/wine10-run.sh wineserver [ARGUMENTS...]
#   scripts/wine10-run.sh --root                 make the root if missing; print its folder
# Needs root (chroot, mounts) and, the first time, the network.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
root="${TARVENIC_WINE10_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvenic/wine10-trixie}"
packages="wine,wine64,libwine-dev,fonts-wine"
mirror=${MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "wine10-run.sh: run as root (chroot, mounts)" >&2; exit 2; }

mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
if [[ "$(cat "$root/.tarvenic-packages" 2>/dev/null)" != "$packages" ]]; then
  rm -rf --one-file-system "$root"
  echo "wine10-run.sh: making the Debian 13 root with wine 10 in $root (once, about a minute)" >&2
  mmdebstrap --variant=apt --include="$packages" trixie "$root" "$mirror" >"$root.log" 2>&1 || {
    echo "wine10-run.sh: mmdebstrap failed; the end of $root.log:" >&2
    tail -n 20 "$root.log" >&2
    exit 1
  }
  echo "$packages" >"$root/.tarvenic-packages"
fi
flock -u 9

case "${1:-}" in
  --root) echo "$root"; exit 0 ;;
  wine) program=/usr/lib/wine/wine64 ;;
  wineserver) program=/usr/lib/wine/wineserver64 ;;
  *) echo "usage: wine10-run.sh wine PROGRAM [ARGUMENTS...] | wineserver [ARGUMENTS...] | --root" >&2; exit 2 ;;
esac
shift

prefix="${TARVENIC_WINEPREFIX:?wine10-run.sh: TARVENIC_WINEPREFIX names the wine prefix}"
prefix="$(realpath -m "$prefix")"
for path in "$PWD" "$prefix"; do
  case "$path" in
    "$repo" | "$repo"/*) ;;
    *) echo "wine10-run.sh: $path is outside $repo, which is all the root sees" >&2; exit 2 ;;
  esac
done

# shellcheck source=lib/root.sh
source "$repo/scripts/lib/root.sh"
mkdir -p "$root/tmp/runtime" && chmod 700 "$root/tmp/runtime"
# shellcheck disable=SC2016 # the inner script's own variables
root_run "$root" "$repo" /tmp/.X11-unix -- LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=/tmp/runtime \
  WINEPREFIX="$prefix" WINEDEBUG=-all DISPLAY="${DISPLAY:-}" \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
  sh -c 'cd "$0" && mkdir -p "$WINEPREFIX" && exec "$@"' "$PWD" "$program" "$@"
