#!/usr/bin/env bash
# Builds the tree and runs the whole test suite (`make test`) in a clean Debian 13 root made by
# mmdebstrap: the root starts with apt and make only, and `make test` installs everything else from
# scripts/debian-packages.txt, as on a fresh machine. `make test` runs there with the bare environment
# of a fresh root (no XDG_RUNTIME_DIR, no session, none of the caller's settings): every test sets up
# the rest itself. The root is thrown away afterwards.
#   scripts/test-debian13.sh [SUITE [COMMAND]]
# SUITE defaults to trixie, COMMAND (a shell command run in the tree's copy) to "make test": for
# instance "make deps && make build && bash tests/a11y/run.sh build/app/tarvenic orca" tries the
# Orca test alone on that release.
# Needs root (mmdebstrap mounts /proc, /sys and the device nodes into the root) and the network.
# A process the tests left running in the root is ended before the root is unmounted.
# The root trusts the certificates this machine trusts (its CA bundle is copied in for npm and node),
# so that a machine whose connections pass through a proxy of its own reaches npm's registry there.
# Downloaded packages are kept in $APT_CACHE (default build-debian13/apt-cache) for the next run;
# the log of the run is build-debian13/SUITE.log.
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:-trixie}
command=${2:-make test}
mirror=${MIRROR:-http://deb.debian.org/debian}
out=$PWD/build-debian13
cache=${APT_CACHE:-$out/apt-cache}
mkdir -p "$out" "$cache"
log=$out/$suite.log

# The sources as they are in the working tree, without build folders.
source_tar=$out/source.tar
tar --exclude-vcs --exclude='./build*' --exclude='./web/node_modules' --exclude='./bench/web/node_modules' -cf "$source_tar" .

start=$(date +%s)
set +e
TARVENIC_DEBIAN13_COMMAND=$command mmdebstrap --variant=apt --include=make,ca-certificates --skip=essential/unlink \
  --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
  --setup-hook="sync-in '$cache' /var/cache/apt/archives/" \
  --customize-hook='mkdir -p "$1/src"' \
  --customize-hook="tar-in '$source_tar' /src" \
  --customize-hook='upload /etc/ssl/certs/ca-certificates.crt /etc/ssl/host-ca.crt' \
  --customize-hook='chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      TERM=dumb CI=true NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca.crt npm_config_cafile=/etc/ssl/host-ca.crt sh -c "cd /src && $TARVENIC_DEBIAN13_COMMAND"; echo $? >"$1/src/status"' \
  --customize-hook='for p in /proc/[0-9]*; do [ "$(readlink "$p/root")" = "$1" ] && kill "${p#/proc/}"; done; true' \
  --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
  --customize-hook='exit "$(cat "$1/src/status")"' \
  "$suite" /dev/null "$mirror" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
echo "$command in a clean $suite root: exit status $status, $(($(date +%s) - start)) s" | tee -a "$log"
exit "$status"
