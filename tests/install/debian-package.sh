#!/usr/bin/env bash
# The Debian package installs, starts from its desktop entry's command and uninstalls
# cleanly. dpkg works on a private tree with its own database, seeded with this system's
# package list so that the package's dependencies are checked against what is really
# installed; the system itself, its dpkg lock and its caches are left alone.
# The package carries one version: debian/changelog's top entry, the manual page and the
# metainfo all name the version of project().
# Usage: debian-package.sh PACKAGE_DIR VERSION (the folder holding quenlith_*.deb, project()'s version).
# Exits 77 without dpkg, the tools that build the package, or Xvfb.
set -euo pipefail
source "$(dirname "$0")/../display/lib.sh"
for tool in dpkg dpkg-deb dpkg-buildpackage dh Xvfb xdotool; do command -v "$tool" >/dev/null || exit 77; done
[[ -f /var/lib/dpkg/status ]] || exit 77

tmp="$work"
debs=("$1"/quenlith_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no single package in $1"
deb=${debs[0]}
version=$2
packaged=$(dpkg-deb -f "$deb" Version)
[[ "${packaged%-*}" == "$version" ]] || fail "debian/changelog names version $packaged, the project $version"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libqt6widgets6* ]] || fail "Depends does not name the Qt libraries: $depends"
# Nothing the program links brings in Qt's Wayland plugin; a Wayland desktop needs it named.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *qt6-wayland* ]] || fail "Recommends does not name qt6-wayland: $recommends"

root="$tmp/root" admin="$tmp/dpkg"
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
cp /var/lib/dpkg/info/format /var/lib/dpkg/info/*.list "$admin/info/" 2>/dev/null || true
mydpkg() { dpkg --admindir="$admin" --instdir="$root" --force-not-root --no-triggers "$@"; }

mydpkg --install "$deb" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; fail "dpkg --install failed"; }
[[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' quenlith)" == "install ok installed" ]] || fail "not installed"
zcat "$root/usr/share/man/man1/quenlith.1.gz" | head -1 | grep -qF "\"Quenlith $version\"" ||
  fail "the manual page does not name version $version"
grep -qF "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo does not name version $version"

# Start it the way a desktop does: the entry's command, looked up on the path.
entries=("$root"/usr/share/applications/*.desktop)
command=$(sed -n 's/^Exec=//p' "${entries[0]}")
export PATH="$root/usr/bin:$PATH"
[[ "$(command -v "${command%% *}")" == "$root/usr/bin/quenlith" ]] || fail "'$command' is not the installed program"
start_display
new_user package
(cd "$HOME" && exec $command >"$tmp/program.log" 2>&1) &
program_pid=$!
pids+=("$program_pid")
wait_window "$program_windows" >/dev/null || { cat "$tmp/program.log" >&2; fail "the installed program showed no window"; }
kill -TERM "$program_pid"
wait "$program_pid" 2>/dev/null || true

mydpkg --remove quenlith >"$tmp/remove.log" 2>&1 || { cat "$tmp/remove.log" >&2; fail "dpkg --remove failed"; }
[[ "$(dpkg-query --admindir="$admin" -W -f='${db:Status-Status}' quenlith 2>/dev/null || echo not-installed)" == not-installed ]] \
  || fail "the package is still known after removal"
left=$(find "$root" -mindepth 1 ! -type d)
[[ -z "$left" ]] || fail "files left behind: $left"
echo "package $(basename "$deb") installed, started and removed cleanly"
