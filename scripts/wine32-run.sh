#!/bin/bash
# Runs a 32-bit Windows program under the wine of a Debian 12 i386 root: the emulator of the 32-bit
# MinGW-w64 cross build (cmake/toolchain-i686-w64-mingw32.cmake).
#   scripts/wine32-run.sh program.exe [arguments...]
# Wine's 32-bit loader is an i386 package whose libraries must match this machine's amd64 ones
# version for version; installed here it would upgrade a hundred of the host's packages. So it lives
# in a root of its own, made by mmdebstrap on first use (build-foreign/wine32-bookworm, or
# TARVENIC_WINE32_ROOT), whose i386 programs this x86-64 kernel runs natively. The work tree is
# bind-mounted at its own path inside, so programs and their files keep their names; the prefix is
# TARVENIC_WINEPREFIX, as for scripts/wine-run.sh. Needs root (chroot, mounts) and, the first time,
# the network.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=lib/environment.sh
source "$repo/scripts/lib/environment.sh"
# shellcheck source=lib/root.sh
source "$repo/scripts/lib/root.sh"
root="${TARVENIC_WINE32_ROOT:-$repo/build-foreign/wine32-bookworm}"
prefix="${TARVENIC_WINEPREFIX:-}"

[ "$(id -u)" -eq 0 ] || { echo "wine32-run.sh: run as root (chroot, mounts)" >&2; exit 2; }

# One root for every caller: a second one waits while the first makes it.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
if [[ ! -x "$root/usr/lib/wine/wine" ]]; then
  rm -rf --one-file-system "$root"
  echo "wine32-run.sh: making the i386 root with wine in $root (once)" >&2
  mmdebstrap --variant=apt --architectures=i386 --include=wine32 bookworm "$root" \
    >"$root.log" 2>&1 || {
    echo "wine32-run.sh: mmdebstrap failed; the end of $root.log:" >&2
    tail -n 20 "$root.log" >&2
    exit 1
  }
fi
flock -u 9

# The program, the current folder and a prefix chosen by the caller must lie in the work tree, the
# part of this machine the root sees; without TARVENIC_WINEPREFIX the prefix is the root's own.
for path in "$(realpath -m "$1")" "$PWD" ${prefix:+"$(realpath -m "$prefix")"}; do
  case "$path" in
    "$repo" | "$repo"/*) ;;
    *) echo "wine32-run.sh: $path is outside $repo, which is all the i386 root sees" >&2; exit 2 ;;
  esac
done
prefix="${prefix:+$(realpath -m "$prefix")}"
prefix="${prefix:-/root/.wine}"

environment_wine "$prefix"
mkdir -p "$root/tmp/runtime" && chmod 700 "$root/tmp/runtime"
root_run "$root" "$repo" -- LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=/tmp/runtime WINEPREFIX="$WINEPREFIX" \
  WINEDEBUG="$WINEDEBUG" WINEDLLOVERRIDES="$WINEDLLOVERRIDES" \
  sh -c 'cd "$0" && mkdir -p "$WINEPREFIX" && exec /usr/lib/wine/wine "$@"' "$PWD" "$@"
