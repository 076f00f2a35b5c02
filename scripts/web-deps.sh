#!/bin/bash
# The Debian packages of scripts/web-packages.txt, node and npm from Debian where there are none
# (a node and npm that came from elsewhere stay), and the page's test packages pinned in
# web/package-lock.json, installed by `npm ci` when they are missing or the lock file is newer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# Without them (and not root) the desktop program still builds; CMake leaves the web tests out.
if ! bash "$root/scripts/deps.sh" "$root/scripts/web-packages.txt"; then
  echo "web-deps.sh: the site in the browser and its tests are left out until these are installed" >&2
  exit 0
fi
missing=()
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -ne 0 ]; then
  printf '%s\n' "${missing[@]}" >"${TMPDIR:-/tmp}/tarvenic-node-packages.txt"
  bash "$root/scripts/deps.sh" "${TMPDIR:-/tmp}/tarvenic-node-packages.txt"
fi

stamp="$root/web/node_modules/.package-lock.json"
if [ ! -e "$stamp" ] || [ "$root/web/package-lock.json" -nt "$stamp" ]; then
  (cd "$root/web" && npm ci --no-audit --no-fund)
fi
