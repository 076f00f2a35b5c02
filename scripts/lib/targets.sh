# The cross targets of cmake/cross-targets.txt, for scripts. Sourced (bash), or run for one answer:
#   bash scripts/lib/targets.sh list test|all   the triplets of a set, in the table's order (all:
#                                               every triplet)
#   bash scripts/lib/targets.sh field TRIPLET COLUMN
#   bash scripts/lib/targets.sh triplet DEBIAN_ARCH
#   bash scripts/lib/targets.sh windows
#
#   targets_list SET              as `list` above
#   targets_field TRIPLET COLUMN  one column of a target's line: processor, debian, libraries (the
#                                 triplet where the table says =), runner, set; fails for a triplet
#                                 or column the table does not have
#   targets_triplet DEBIAN_ARCH   the Linux triplet of a Debian architecture; fails when none
#   targets_windows               the MinGW-w64 triplet of the whole Windows program (Qt for
#                                 Windows, the installer): the Windows target of the set test

targets_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../cmake" && pwd)/cross-targets.txt

targets_list() {
  awk -v set="$1" '!/^#/ && NF { if (set == "all" || $6 == set) print $1 }' "$targets_table"
}

targets_field() {
  local column
  case "$2" in
    processor) column=2 ;;
    debian) column=3 ;;
    libraries) column=4 ;;
    runner) column=5 ;;
    set) column=6 ;;
    *) echo "targets.sh: no column $2" >&2; return 2 ;;
  esac
  awk -v t="$1" -v c="$column" '
    !/^#/ && $1 == t { found = 1; print ($c == "=" ? $1 : $c) }
    END { exit !found }' "$targets_table" ||
    { echo "targets.sh: no target $1 in $targets_table" >&2; return 1; }
}

targets_triplet() {
  awk -v a="$1" '!/^#/ && $3 == a && $1 ~ /-linux-/ { print $1; found = 1; exit } END { exit !found }' \
    "$targets_table" || { echo "targets.sh: no Linux target for the architecture $1" >&2; return 1; }
}

targets_windows() {
  awk '!/^#/ && $1 ~ /-mingw32$/ && $6 == "test" { print $1; found = 1; exit } END { exit !found }' \
    "$targets_table" || { echo "targets.sh: no Windows target in the set test" >&2; return 1; }
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  command=${1:?usage: targets.sh list SET | field TRIPLET COLUMN | triplet DEBIAN_ARCH | windows}
  shift
  "targets_$command" "$@"
fi
