#!/usr/bin/env bash
# `make test-debian13`: the README's set-up and the debug suite (display and screen reader tests
# included) on Debian 13, in a root made with debootstrap from the archive this machine's apt
# already uses. Needs root, debootstrap, unshare and chroot.
#   tools/debian13/test.sh             set-up, build and the whole debug suite
#   tools/debian13/test.sh CMD...      set-up, then CMD in the copied clone instead (for one
#                                      test: ctest --test-dir build -R display_orca_race)
#
# The roots live in a cache folder outside the clone (QUENLITH_CACHE, else $XDG_CACHE_HOME/
# quenlith, else /var/cache/quenlith), under debian13/:
#   base/   a fresh Debian 13 with only g++, cmake, make and git: a new user's machine
#   root/   base/ after tools/install-deps.sh; made anew from base/ whenever that script changes
#   apt/    the packages apt fetched, kept for the next time root/ is made anew
# A missing folder is made again, so a machine with an empty cache works too.
#
# The suite runs in namespaces of its own: its mounts, processes and X displays (abstract
# sockets) vanish with it, whatever happens, and never meet the machine's own.
set -euo pipefail

clone=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUENLITH_CACHE:-${XDG_CACHE_HOME:-/var/cache}/quenlith}/debian13
jobs=${JOBS:-$(nproc)}
release=trixie
inside=/home/quenlith/src   # where the clone is copied in the root

say() { echo "test-debian13: $*"; }
die() { echo "test-debian13: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || die "needs root (debootstrap, chroot and mounts)"
for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null || die "no $tool: run 'make deps' (the test tier installs debootstrap)"
done

mkdir -p "$cache/apt/partial"

make_base() {
  [[ -f $cache/base/.quenlith-base ]] && return
  local mirror
  mirror=$(bash "$clone/tools/debian13/mirror.sh")
  say "making a Debian 13 root in $cache/base (debootstrap from this machine's archive)"
  rm -rf "$cache/base.tmp"
  debootstrap --variant=minbase --include=g++,cmake,make,git --cache-dir="$cache/apt" \
    "$release" "$cache/base.tmp" "$mirror"
  touch "$cache/base.tmp/.quenlith-base"
  rm -rf "$cache/base"
  mv "$cache/base.tmp" "$cache/base"
}

# Runs a command in the root, with proc, sys, dev, dev/pts, dev/shm and the packages cache
# mounted in a mount namespace of its own (so they go when it ends, even when killed) and
# taken off by the trap before that. NET=none gives it a network of its own with loopback only.
in_root() {
  local root=$1; shift
  local net=()
  [[ ${NET:-host} == none ]] && net=(--net)
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  unshare --mount --propagation private --pid --fork "${net[@]}" \
    bash -euo pipefail -c '
      root=$1 apt=$2; shift 2
      mounted=()
      unmount() { for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done; }
      trap unmount EXIT
      mnt() { mount "$@"; mounted+=("${@: -1}"); }
      mnt -t proc proc "$root/proc"
      mnt -t sysfs sys "$root/sys"
      mnt --bind /dev "$root/dev"
      mnt --bind /dev/pts "$root/dev/pts"
      mnt -t tmpfs -o mode=1777 shm "$root/dev/shm"
      mnt -t tmpfs -o mode=755 run "$root/run"
      mnt --bind "$apt" "$root/var/cache/apt/archives"
      [[ ${NET:-host} != none ]] || ip link set lo up
      chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    ' in-root "$root" "$cache/apt" "$@"
}

copy_clone() {
  local root=$1
  mkdir -p "$root$inside"
  # What git would commit, uncommitted changes included; build folders stay behind.
  git -C "$clone" ls-files -z --cached --others --exclude-standard \
    | tar -C "$clone" --null -T - --ignore-failed-read -cf - 2>/dev/null \
    | tar -C "$root$inside" -xf -
}

provision() {
  local stamp
  stamp=$(sha256sum "$clone/tools/install-deps.sh" | cut -d' ' -f1)
  if [[ -f $cache/root/.quenlith-deps && $(cat "$cache/root/.quenlith-deps") == "$stamp" ]]; then
    return
  fi
  say "setting up $cache/root as the README says (tools/install-deps.sh)"
  rm -rf "$cache/root"
  cp -a "$cache/base" "$cache/root.tmp"
  copy_clone "$cache/root.tmp"
  in_root "$cache/root.tmp" bash -c "cd $inside && make deps-test"
  echo "$stamp" >"$cache/root.tmp/.quenlith-deps"
  mv "$cache/root.tmp" "$cache/root"
}

started=$SECONDS
make_base
provision
say "root ready after $((SECONDS - started)) s"
copy_clone "$cache/root"
if (($#)); then
  NET=none in_root "$cache/root" bash -c 'cd "$0" && exec "$@"' "$inside" "$@"
else
  NET=none in_root "$cache/root" bash -c "
    set -e
    cd $inside
    cmake --preset debug
    cmake --build --preset debug -j $jobs
    # A failing test is run once more and both runs stay in the log: keypad Enter as a window
    # comes up still slips past Orca 48 about once in 37 rounds (display_orca_race), which
    # is being looked into; anything that fails twice fails the run.
    ctest --preset debug --repeat until-pass:2
  "
fi
say "done after $((SECONDS - started)) s"
