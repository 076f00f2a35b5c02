#!/bin/bash
# makensis making 64-bit installers: CPack's NSIS generator runs it (CPACK_NSIS_EXECUTABLE) in
# place of makensis, whose default stub is 32-bit and cannot start where only 64-bit Windows
# programs run (wine64 alone).
# CPack's script packs the install folder with `File /r`, which takes the files in the order the
# file system lists them: a copy of the same tree in another folder gave another installer. The
# line becomes one File command per file, folder by folder in a fixed (byte) order. The installer
# also records the time of each file it packs: the page settings CPack writes beside the script
# take the time of the last commit (SOURCE_DATE_EPOCH), as the installed files do.
set -euo pipefail
script="${*: -1}"
# shellcheck disable=SC2016 # NSIS's ${INST_DIR}, not the shell's
if [[ "$script" == *.nsi ]] && grep -q '^ *File /r "${INST_DIR}\\\*\.\*"' "$script"; then
  tree="$(sed -n 's/^ *!define INST_DIR "\(.*\)"$/\1/p' "$script")"
  files="$(mktemp)"
  trap 'rm -f "$files"' EXIT
  (
    cd "$tree"
    find . -type d -printf '%P\n' | LC_ALL=C sort | while IFS= read -r dir; do
      echo "  SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
      find "./$dir" -mindepth 1 -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
        while IFS= read -r file; do
          path="${dir:+$dir/}$file"
          echo "  File \"\${INST_DIR}\\${path//\//\\}\""
        done
    done
    echo "  SetOutPath \"\$INSTDIR\""
  ) >"$files"
  sed -i -e "/^ *File \/r \"\${INST_DIR}\\\\\*\.\*\"/{r $files" -e 'd}' "$script"
fi
if [[ "$script" == *.nsi && -n "${SOURCE_DATE_EPOCH:-}" ]]; then
  find "$(dirname "$script")" -maxdepth 1 -type f -name '*.ini' -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
fi
exec makensis -X"Target amd64-unicode" "$@"
