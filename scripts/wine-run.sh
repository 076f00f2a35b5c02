#!/bin/bash
# Runs a Windows program under wine64 in a private prefix, quietly: the emulator of the MinGW-w64
# cross build (cmake/toolchain-x86_64-w64-mingw32.cmake).
#   scripts/wine-run.sh program.exe [arguments...]
# TARVENIC_WINEPREFIX chooses the prefix (default: a folder per user under /tmp), created on first use.
set -euo pipefail

export WINEPREFIX="${TARVENIC_WINEPREFIX:-${TMPDIR:-/tmp}/tarvenic-wine-$(id -u)}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts in a new prefix

wine=""
for candidate in /usr/lib/wine/wine64 wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine="$candidate"
    break
  fi
done
if [[ -z "$wine" ]]; then
  echo "wine-run.sh: no wine64 found (Debian package wine64)" >&2
  exit 127
fi
mkdir -p "$WINEPREFIX"
exec "$wine" "$@"
