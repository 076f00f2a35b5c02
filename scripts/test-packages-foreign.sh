#!/usr/bin/env bash
# Packages of other architectures proven where a user would install them. For each package named
# (arm64 or armhf), in a clean Debian 12 root of its architecture whose programs run through
# qemu-user-static and the kernel's binfmt_misc:
#   1. apt-get installs the package with the dependencies it declares and nothing else (no
#      recommended packages);
#   2. the installed /usr/bin/tarvenic starts on this machine's X server (Xvfb with openbox, its
#      socket folder bind-mounted into the root), R = 10 and E = 5 are typed with real keys and
#      "Calcular" pressed, I and W are copied from their fields to the clipboard and must read 0.5
#      and 2.5, Alt+F4 closes the window and the program must exit with code 0;
#   3. apt-get purges it with the dependencies it pulled in: none of its files may remain, and the
#      root must hold the same packages as before.
#
#   scripts/test-packages-foreign.sh <tarvenic_*_arch.deb>...
#
# The clean root is made once by mmdebstrap (--variant=apt) as build-foreign/bookworm-<arch>.tar and
# unpacked afresh for every run. Run as root, with Debian's mirror reachable; the packages it needs
# are in scripts/foreign-packages.txt. Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: test-packages-foreign.sh <tarvenic_*_arch.deb>..." >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "test-packages-foreign.sh: run as root (chroot, mounts)" >&2; exit 2; }

work=$(pwd)/build-foreign
mkdir -p "$work"
roots=()
source scripts/lib/display.sh  # owns the EXIT trap; the roots are removed from there too
source scripts/lib/root.sh
trap 'display_cleanup; for root in "${roots[@]}"; do rm -rf --one-file-system "$root"; done' EXIT

# Programs of other architectures run through qemu-user-static; its binfmt entries carry the F flag,
# so the emulator is found from inside a root too.
mountpoint -q /proc/sys/fs/binfmt_misc || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc

# shellcheck source=lib/targets.sh
source scripts/lib/targets.sh

step_start=$SECONDS
step() {
  echo "--- $* ($((SECONDS - step_start)) s since the last step)"
  step_start=$SECONDS
}

# Runs a command in the root as root would in a fresh login, the X server's socket folder mounted
# inside.
in_root() {
  local root=$1
  shift
  root_run "$root" /tmp/.X11-unix -- DEBIAN_FRONTEND=noninteractive DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR=/tmp/runtime-root "$@"
}

# The text of the field that has the focus, copied to the clipboard with the keyboard: selected and
# copied again until it reads as expected (the emulated program can be slow to answer), or 30 s.
# shellcheck disable=SC2317 # called through poll
field_copy_is() {
  xdotool key ctrl+a ctrl+c
  sleep 1
  field_text=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$field_text" = "$1" ]
}
field_reads() {
  field_text=""
  poll 30 field_copy_is "$1" && return 0
  echo "FAIL: the field reads '$field_text', not '$1'" >&2
  return 1
}

check_package() {
  local deb=$1 arch qemu root pid status files packages_before
  arch=$(dpkg-deb -f "$deb" Architecture)
  qemu=$(targets_field "$(targets_triplet "$arch")" runner) || return 1
  echo "=== $arch: $(basename "$deb")"
  echo "Depends: $(dpkg-deb -f "$deb" Depends)"
  update-binfmts --enable "$qemu" 2>/dev/null || true
  [ -e /proc/sys/fs/binfmt_misc/"$qemu" ] ||
    { echo "binfmt_misc has no $qemu entry (qemu-user-static)" >&2; return 1; }

  step_start=$SECONDS
  if [ ! -s "$work/bookworm-$arch.tar" ]; then
    mmdebstrap --variant=apt --architectures="$arch" bookworm "$work/bookworm-$arch.tar.part"
    mv "$work/bookworm-$arch.tar.part" "$work/bookworm-$arch.tar"
    step "$arch: clean root made by mmdebstrap"
  fi
  root=$(mktemp -d "$work/root-$arch.XXXXXX")
  roots+=("$root")
  tar -C "$root" -xf "$work/bookworm-$arch.tar"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp "$deb" "$root/tmp/tarvenic.deb"
  packages_before=$(in_root "$root" dpkg-query -W -f='${Package}:${Architecture}\n' | sort)
  step "$arch: clean root unpacked"

  in_root "$root" apt-get update -q >/dev/null
  in_root "$root" apt-get install -y -q --no-install-recommends /tmp/tarvenic.deb >"$root.install.log" 2>&1 ||
    { tail -20 "$root.install.log" >&2; return 1; }
  echo "installed with $(grep -c '^Setting up' "$root.install.log") packages set up"
  step "$arch: package installed with its declared dependencies"

  mkdir -p "$root/tmp/runtime-root" && chmod 700 "$root/tmp/runtime-root"
  in_root "$root" /usr/bin/tarvenic >"$root.program.log" 2>&1 &
  pid=$!
  display_track "$pid"
  local window
  window=$(display_wait_window '^Ruvelta' 120) ||
    { echo "FAIL: no window within 120 s" >&2; cat "$root.program.log" >&2; return 1; }
  step "$arch: window shown"
  xdotool windowactivate --sync "$window"
  sleep 2
  # R = 10 and E = 5: Tab visits each row's unit list on the way, then Calcular takes the Enter.
  xdotool key --delay 150 1 0 Tab Tab 5 Tab Tab Tab Tab Tab Tab Return
  sleep 2
  xdotool key --delay 150 shift+Tab shift+Tab  # W
  field_reads 2.5
  xdotool key --delay 150 shift+Tab shift+Tab  # I
  field_reads 0.5
  xdotool key alt+F4
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL: exit code $status" >&2; cat "$root.program.log" >&2; return 1; }
  step "$arch: solved R = 10, E = 5 (I = 0.5, W = 2.5), closed with exit code 0"

  files=$(in_root "$root" dpkg-query -L tarvenic)
  in_root "$root" apt-get purge -y -q --autoremove tarvenic >"$root.purge.log" 2>&1 ||
    { tail -20 "$root.purge.log" >&2; return 1; }
  if in_root "$root" dpkg-query -W -f='${db:Status-Status}' tarvenic 2>/dev/null | grep -qv not-installed; then
    echo "FAIL: tarvenic is still known to dpkg after the purge" >&2
    return 1
  fi
  local left=()
  while IFS= read -r file; do
    [ -f "$root$file" ] || [ -L "$root$file" ] && left+=("$file")
  done <<<"$files"
  [ ${#left[@]} -eq 0 ] || { echo "FAIL: left after the purge: ${left[*]}" >&2; return 1; }
  if [ "$(in_root "$root" dpkg-query -W -f='${Package}:${Architecture}\n' | sort)" != "$packages_before" ]; then
    echo "FAIL: the purge did not bring back the clean root's packages:" >&2
    diff <(echo "$packages_before") <(in_root "$root" dpkg-query -W -f='${Package}:${Architecture}\n' | sort) >&2
    return 1
  fi
  step "$arch: purged with its dependencies, no file of it left"
  rm -rf --one-file-system "$root" "$root".*.log
}

display_start openbox
status=0
summary=()
for deb in "$@"; do
  start=$SECONDS
  if check_package "$deb"; then result=passed; else result=FAILED; status=1; fi
  summary+=("$(basename "$deb"): $result in $((SECONDS - start)) s")
done
printf '%s\n' "${summary[@]}"
exit $status
