#!/usr/bin/env bash
# Builds the Debian package (debian/) with dpkg-buildpackage and leaves it in OUT_DIR.
# dpkg-buildpackage writes its results next to the source folder, so the build runs in a
# fresh copy of the sources inside OUT_DIR: nothing is written anywhere else.
# The time stamps in the package are those of the last commit (SOURCE_DATE_EPOCH; outside
# git, the date of debian/changelog), and every copied file carries that time, so one commit
# gives the same bytes wherever and whenever it is checked out and built.
# Usage: tools/build-package.sh OUT_DIR. Exits 77 without Debian's package building tools.
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
for tool in dpkg-buildpackage dh; do
  command -v "$tool" >/dev/null || { echo "build-package: $tool is missing (apt-get install dpkg-dev debhelper)" >&2; exit 77; }
done
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
work="$out/debian-build"
src="$work/quenlith"
rm -rf "$work" "$out"/quenlith_*.deb
mkdir -p "$src"

# The sources as git sees them: tracked and new files, not the ignored build folders.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  : "${SOURCE_DATE_EPOCH:=$(git -C "$top" log -1 --format=%ct)}"
  git -C "$top" ls-files -z --cached --others --exclude-standard |
    tar -C "$top" --null --files-from=- --ignore-failed-read -cf - | tar -C "$src" -xf -
else
  : "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog --file "$top/debian/changelog" --show-field Timestamp)}"
  tar -C "$top" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$src" -xf -
fi
export SOURCE_DATE_EPOCH
find "$src" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

# The log, kept beside the sources, shows every compile and link line (blhc reads it).
(cd "$src" && dpkg-buildpackage --build=binary --no-sign --jobs=auto) 2>&1 | tee "$work/build.log"
debs=("$work"/quenlith_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "build-package: dpkg-buildpackage made no single .deb" >&2; exit 1; }
mv "${debs[0]}" "$out/"
echo "build-package: $out/$(basename "${debs[0]}")"
