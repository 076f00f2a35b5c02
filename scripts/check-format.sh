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

# One linter over its files: "what" names them in the lines it prints, "tool" is the program that
# must be there (else the check is skipped), the rest is the command to run.
lint() {
  local what=$1 tool=$2
  shift 2
  if ! command -v "$tool" >/dev/null; then
    echo "check-format.sh: $tool is not installed (make deps installs it); $what not checked"
    skipped=1
  elif "$@"; then
    echo "$what pass $(basename "$tool")"
  else
    echo "$(basename "$tool") found the problems above in the $what"
    status=1
  fi
}

mapfile -t scripts < <({ find scripts tests bench -name node_modules -prune -o -name '*.sh' -print; echo .ci/run; } | sort)
lint "${#scripts[@]} shell scripts" shellcheck shellcheck "${scripts[@]}"

eslint=web/node_modules/.bin/eslint
lint "JavaScript files" "$eslint" "$eslint" --config web/eslint.config.mjs web bench/web

mapfile -t python < <(find scripts tests bench -name '*.py' | sort)
lint "${#python[@]} Python files" pyflakes3 pyflakes3 "${python[@]}"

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
