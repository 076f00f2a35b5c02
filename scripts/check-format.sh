#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted as .clang-format says, and names the files
# that are not (format them with `clang-format-14 -i FILE`); and that every shell script passes
# the shell linter (shellcheck, as .shellcheckrc configures it).
#
# The tree is formatted with clang-format 14, Debian 12's. Other major versions lay out some
# constructs differently, so with any other version the C++ check is skipped rather than failing on
# a difference of tools; so is the shell check without shellcheck. A check skipped and none failed:
# exit code 77.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

status=0
skipped=0

mapfile -t scripts < <({ find scripts tests bench -name node_modules -prune -o -name '*.sh' -print; echo .ci/run; } | sort)
if command -v shellcheck >/dev/null; then
  if shellcheck "${scripts[@]}"; then
    echo "${#scripts[@]} shell scripts pass shellcheck"
  else
    echo "shellcheck found the problems above (run: shellcheck FILE)"
    status=1
  fi
else
  echo "check-format.sh: shellcheck is not installed; shell scripts not checked"
  skipped=1
fi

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
  skipped=1
else
  mapfile -t files < <(find app assets bench core fuzz tests ui web -name node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
  # One run over every file; each complaint starts with the file's name.
  mapfile -t unformatted < <("$tool" --dry-run -Werror "${files[@]}" 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
  if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted as .clang-format says (run: $tool -i FILE):"
    printf '  %s\n' "${unformatted[@]}"
    status=1
  else
    echo "${#files[@]} C++ files formatted as .clang-format says"
  fi
fi

[ $status -ne 0 ] && exit $status
[ $skipped -ne 0 ] && exit 77
exit 0
