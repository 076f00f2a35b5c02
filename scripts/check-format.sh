#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted as .clang-format says, and names the files
# that are not (format them with `clang-format-14 -i FILE`).
#
# The tree is formatted with clang-format 14, Debian 12's. Other major versions lay out some
# constructs differently, so with any other version the check is skipped (exit code 77) rather than
# failing on a difference of tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

tool=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
     "$candidate" --version | grep -Eq 'version 14\.'; then
    tool=$candidate
    break
  fi
done
if [ -z "$tool" ]; then
  echo "check-format.sh: clang-format 14 is not installed; formatting not checked"
  exit 77
fi

mapfile -t files < <(find app assets bench core fuzz tests ui web -name node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
# One run over every file; each complaint starts with the file's name.
mapfile -t unformatted < <("$tool" --dry-run -Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "Not formatted as .clang-format says (run: $tool -i FILE):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "${#files[@]} C++ files formatted as .clang-format says"
