#!/bin/bash
# Builds the downloads of the last commit twice and compares them byte for byte; diffoscope shows
# what differs (its report beside the files):
#   from a clone             git clone of the repository, the commit checked out, built as a
#                            developer builds it (ccache on, when installed)
#   as a user rebuilds one   the release's source archive (as scripts/release.sh makes it, no
#                            history) unpacked in a folder of another name and length, built with
#                            ccache off and no time given from outside: the times come from the
#                            archive's scripts/commit-time.txt
#   scripts/reproducible.sh [deb] [windows] [arm64] [armhf]     (default: deb windows)
# The builds go to REPRODUCIBLE_DIR (default build-reproducible); JOBS sets the parallel build jobs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${REPRODUCIBLE_DIR:-$root/build-reproducible}")"
jobs="${JOBS:-$(nproc)}"
kinds=("$@")
[[ ${#kinds[@]} -gt 0 ]] || kinds=(deb windows)
# One commit for both builds, even if the branch moves on meanwhile.
commit="$(git -C "$root" rev-parse HEAD)"
version="$(sed -n 's/^project(Tarvenic VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
# No time from outside: each build finds the commit's time itself (the Makefile).
unset SOURCE_DATE_EPOCH

# The downloads named by the kinds, built in the tree $1.
build_kinds() {
  local tree="$1" kind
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

rm -rf "$out"
mkdir -p "$out"
first="$out/unpacked-source-archive/tarvenic-$version"
second="$out/clone"

echo "reproducible.sh: building ${kinds[*]} of ${commit:0:12} from its source archive in $first" >&2
# The release's source archive, as scripts/release.sh makes it.
git -C "$root" archive --format=tar --prefix="tarvenic-$version/" "$commit" | gzip -9n \
  >"$out/Tarvenic-$version-source.tar.gz"
mkdir -p "$(dirname "$first")"
tar -xzf "$out/Tarvenic-$version-source.tar.gz" -C "$(dirname "$first")"
# The archive holds no .git, and git must not find this work tree's around it.
(
  GIT_CEILING_DIRECTORIES="$(dirname "$first")"
  export GIT_CEILING_DIRECTORIES CCACHE_DISABLE=1
  build_kinds "$first"
)

echo "reproducible.sh: building ${kinds[*]} again from a clone in $second" >&2
git clone -q "$root" "$second"
git -C "$second" checkout -q --detach "$commit"
build_kinds "$second"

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
else
  echo "reproducible.sh: the downloads built from the source archive are those built from a clone" >&2
fi
exit "$failed"
