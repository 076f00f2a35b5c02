#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted as .clang-format says, and names the files
# that are not (format them with `clang-format-14 -i FILE`); that every shell script passes the shell
# linter (shellcheck, as .shellcheckrc configures it), every JavaScript file ESLint (pinned in
# web/package-lock.json, web/eslint.config.mjs) and every Python file pyflakes (Debian's pyflakes3:
# unused imports and names, undefined names, no layout rules); and that the Makefile's targets are
# all phony and in make help.
#
# The tree is formatted with clang-format 14, Debian 12's. Other major versions lay out some
# constructs differently, so with any other version the C++ check is skipped rather than failing on
# a difference of tools; so is the shell check without shellcheck, the JavaScript check before
# `make deps` has installed ESLint, and the Python check without pyflakes3. A check skipped and none failed:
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

if [ -x web/node_modules/.bin/eslint ]; then
  if web/node_modules/.bin/eslint --config web/eslint.config.mjs web bench/web; then
    echo "JavaScript files pass ESLint"
  else
    echo "ESLint found the problems above (run: web/node_modules/.bin/eslint --config web/eslint.config.mjs FILE)"
    status=1
  fi
else
  echo "check-format.sh: ESLint is not installed (make deps installs it); JavaScript not checked"
  skipped=1
fi

mapfile -t python < <(find scripts tests bench -name '*.py' | sort)
if command -v pyflakes3 >/dev/null; then
  if pyflakes3 "${python[@]}"; then
    echo "${#python[@]} Python files pass pyflakes"
  else
    echo "pyflakes found the problems above (run: pyflakes3 FILE)"
    status=1
  fi
else
  echo "check-format.sh: pyflakes3 is not installed; Python files not checked"
  skipped=1
fi

# The Makefile: every target is in its one .PHONY and has a "## group: text" that make help shows.
phony=" $(sed -n '/^\.PHONY:/,/[^\\]$/p' Makefile | sed -e 's/^\.PHONY://' -e 's/\\$//' | tr -s ' \n' '  ') "
makefile_problems=()
[ "$(grep -c '^\.PHONY:' Makefile)" -eq 1 ] || makefile_problems+=("more than one .PHONY line")
while IFS= read -r line; do
  target=${line%%:*}
  [[ $phony == *" $target "* ]] || makefile_problems+=("$target is not in .PHONY")
  [[ $line == *"## "*": "* ]] || makefile_problems+=("$target has no \"## group: text\" for make help")
done < <(grep -E '^[a-z][a-z0-9-]*:([^=]|$)' Makefile)
if [ ${#makefile_problems[@]} -ne 0 ]; then
  echo "Makefile:"
  printf '  %s\n' "${makefile_problems[@]}"
  status=1
else
  echo "Makefile: every target phony and in make help"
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
