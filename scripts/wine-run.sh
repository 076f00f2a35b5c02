#!/bin/bash
# Runs a Windows program under wine64 in a private prefix, quietly: the emulator of the MinGW-w64
# cross build (cmake/toolchain-x86_64-w64-mingw32.cmake).
#   scripts/wine-run.sh program.exe [arguments...]
# TARVENIC_WINEPREFIX chooses the prefix (default: a folder per user under /tmp), created on first use.
# Wine gets a runtime folder of its own beside the prefix: Debian 13's wine looks for a Wayland
# compositor there, and libwayland complains on standard error when XDG_RUNTIME_DIR is missing, as
# it is in a clean root.
set -euo pipefail
# shellcheck source=lib/environment.sh
source "$(dirname "$0")/lib/environment.sh"

environment_wine "${TARVENIC_WINEPREFIX:-${TMPDIR:-/tmp}/tarvenic-wine-$(id -u)}"
environment_pin
environment_runtime_dir "$WINEPREFIX-runtime"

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
