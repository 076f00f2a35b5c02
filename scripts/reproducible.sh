#!/bin/bash
# Builds the downloads of the last commit twice, from two copies of its tree in folders of
# different names and lengths, one after the other, and compares them byte for byte; diffoscope
# shows what differs (its report beside the files).
#   scripts/reproducible.sh [deb] [windows] [arm64] [armhf]     (default: deb windows)
# The copies and their builds go to REPRODUCIBLE_DIR (default build-reproducible); JOBS sets the
# parallel build jobs. The times in the files come from the commit (SOURCE_DATE_EPOCH).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${REPRODUCIBLE_DIR:-$root/build-reproducible}")"
jobs="${JOBS:-$(nproc)}"
kinds=("$@")
[[ ${#kinds[@]} -gt 0 ]] || kinds=(deb windows)
# One commit for both rounds, even if the branch moves on meanwhile.
commit="$(git -C "$root" rev-parse HEAD)"
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct "$commit")"
export SOURCE_DATE_EPOCH

# One round: a fresh copy of the commit's tree in $1, and the downloads named by the kinds.
build_round() {
  local tree="$1" kind
  rm -rf "$tree"
  mkdir -p "$tree"
  git -C "$root" archive "$commit" | tar -x -C "$tree"
  for kind in "${kinds[@]}"; do
    case "$kind" in
      deb) make -C "$tree" --no-print-directory package JOBS="$jobs" ;;
      windows) make -C "$tree" --no-print-directory package-windows JOBS="$jobs" ;;
      arm64 | armhf)
        # The sysroot is this work tree's (made once); only the build is repeated.
        make -C "$tree" --no-print-directory "package-$kind" JOBS="$jobs" \
          "$(tr "[:lower:]" "[:upper:]" <<<"$kind")_SYSROOT=$root/build-$kind-sysroot"
        ;;
      *)
        echo "reproducible.sh: unknown download $kind (deb, windows, arm64, armhf)" >&2
        exit 2
        ;;
    esac
  done
}

# The files each kind leaves, relative to its tree.
files_of() {
  case "$1" in
    deb) echo build/tarvenic_*_amd64.deb ;;
    windows) echo build-windows/Tarvenic-*-win64.exe build-windows/Tarvenic-*-win64.zip ;;
    arm64 | armhf) echo "build-$1"/tarvenic_*_"$1".deb ;;
  esac
}

first="$out/a"
second="$out/second-copy-of-the-tree"
echo "reproducible.sh: building ${kinds[*]} of ${commit:0:12} in $first" >&2
build_round "$first"
echo "reproducible.sh: building ${kinds[*]} again in $second" >&2
build_round "$second"

failed=0
for kind in "${kinds[@]}"; do
  # shellcheck disable=SC2046,SC2005 # the patterns expand in the tree, by echo
  for file in $(cd "$first" && echo $(files_of "$kind")); do
    if cmp -s "$first/$file" "$second/$file"; then
      echo "same bytes: $file ($(stat -c %s "$first/$file") bytes, sha256 $(sha256sum <"$first/$file" | cut -c1-16)…)"
    else
      failed=1
      report="$out/$(basename "$file").diffoscope.txt"
      echo "DIFFERENT: $file; diffoscope: $report" >&2
      diffoscope --text "$report" "$first/$file" "$second/$file" >/dev/null || true
      head -n 60 "$report" >&2
    fi
  done
done
if [[ $failed -ne 0 ]]; then
  echo "reproducible.sh: the two builds differ; replay with: bash scripts/reproducible.sh ${kinds[*]}" >&2
fi
exit "$failed"
