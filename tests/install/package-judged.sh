#!/usr/bin/env bash
# Debian's own judges pass the package: lintian reports no error and no warning; blhc finds
# every hardening flag on every compile and link line of the package's build log; and
# hardening-check finds every property it checks in the installed usr/bin/quenlith (at the
# least position-independent code, the stack protector, FORTIFY_SOURCE, read-only relocations
# and immediate binding), but for those no program built on this system can have: control-flow
# integrity where the C library's start files carry no IBT mark (Debian 12 and 13), and
# AArch64's branch protection on any other architecture (Debian 13's hardening-check asks it
# everywhere).
# Every report is printed, informational tags included.
# Usage: package-judged.sh PACKAGE_DIR (the folder build-package.sh left the package in).
# Exits 77 without lintian, blhc, hardening-check or the tools that build the package.
set -euo pipefail
for tool in lintian blhc hardening-check dpkg-deb dpkg-buildpackage dh; do command -v "$tool" >/dev/null || exit 77; done
fail() { echo "$*" >&2; exit 1; }
debs=("$1"/quenlith_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no single package in $1"
deb=${debs[0]}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "== lintian $(basename "$deb")"
status=0
lintian --display-info --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
cat "$tmp/lintian.log"
! grep -E '^[EW]: ' "$tmp/lintian.log" >/dev/null || fail "lintian reports errors or warnings"
((status == 0)) || fail "lintian ended with status $status"

log="$1/debian-build/build.log"
[[ -f "$log" ]] || fail "no build log at $log"
echo "== blhc --all $(basename "$log")"
blhc --all "$log" || fail "blhc finds hardening flags missing in the build"

dpkg-deb --extract "$deb" "$tmp/root"
echo "== hardening-check usr/bin/quenlith"
hardening-check --verbose "$tmp/root/usr/bin/quenlith" | tee "$tmp/hardening.log" || true
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" "Read-only relocations" \
               "Immediate binding"; do
  grep -q "^ $feature: " "$tmp/hardening.log" || fail "hardening-check did not check '$feature'"
done

# Why a property cannot be had here, or nothing when it can.
out_of_reach() {
  case $1 in
    "Branch Protection")
      [[ $(dpkg --print-architecture) == arm64 ]] || echo "an AArch64 property, and this is $(dpkg --print-architecture)" ;;
    "Control flow integrity")
      local start
      for start in Scrt1.o crti.o crtn.o; do
        start=$(g++ -print-file-name="$start")
        readelf -n "$start" 2>/dev/null | grep -q 'IBT' || { echo "$start carries no IBT mark, so no program linked with it can"; return; }
      done ;;
  esac
}
while IFS= read -r line; do
  [[ $line =~ ^\ ([^\ :][^:]*):\ (.*)$ ]] || continue
  feature=${BASH_REMATCH[1]} result=${BASH_REMATCH[2]}
  [[ $result == no* ]] || continue
  reason=$(out_of_reach "$feature")
  [[ -n $reason ]] || fail "hardening-check: '$feature' is missing ($result)"
  echo "hardening-check: '$feature' cannot be had on this system: $reason"
done <"$tmp/hardening.log"
echo "lintian, blhc and hardening-check pass the package"
