# Sourced by the scripts that run programs in a Debian root of another architecture or release: a
# folder made by mmdebstrap. Needs root (mounts, chroot). Bash only.
#
#   root_run ROOT [FOLDER...] -- [NAME=VALUE...] COMMAND [ARGS]
#       runs COMMAND in ROOT through chroot, in a mount namespace of its own that vanishes with it:
#       /proc, /sys and /dev inside, and each FOLDER of this machine bind-mounted at its own path
#       inside. COMMAND sees the environment of a fresh login (PATH, HOME=/root, LANG=C.UTF-8) and
#       the NAME=VALUE pairs given, nothing of the caller's; it starts in the root's /.

root_run() {
  local root=$1 folders=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    folders+=("$1")
    shift
  done
  shift
  unshare --mount --propagation private -- bash -c '
    root=$1 count=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    for folder in "${@:1:count}"; do
      mkdir -p "$root$folder"
      mount --bind "$folder" "$root$folder"
    done
    shift "$count"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
  ' root_run "$root" "${#folders[@]}" "${folders[@]}" "$@"
}
