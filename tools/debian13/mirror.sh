#!/usr/bin/env bash
# Prints the Debian archive that this machine's apt already uses: the source of its own
# release's main suite (VERSION_CODENAME of os-release, not -security or -updates), read from
# the one-line sources.list format or from deb822 *.sources files.
set -euo pipefail

etc=${APT_ETC:-/etc/apt}
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[[ -n $codename ]] || { echo "mirror: /etc/os-release names no release" >&2; exit 1; }

from_one_line() {  # deb [options] URI SUITE COMPONENT...
  sed -E 's/\[[^]]*\]//' "$1" | awk -v want="$codename" '$1 == "deb" && $3 == want { print $2; exit }'
}

from_deb822() {    # stanzas split by blank lines
  awk -v want="$codename" '
    function flush(   n, s, i) {
      if (types ~ /(^| )deb( |$)/ && uri != "") {
        n = split(suites, s, " ")
        for (i = 1; i <= n; i++) if (s[i] == want) { print uri; done = 1; exit }
      }
      types = uri = suites = ""
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    tolower($1) == "types:"  { $1 = ""; types = $0 }
    tolower($1) == "uris:"   { uri = $2 }
    tolower($1) == "suites:" { $1 = ""; suites = $0 }
    END { if (!done) flush() }
  ' "$1"
}

for f in "$etc/sources.list" "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
  [[ -f $f ]] || continue
  case $f in
    *.sources) mirror=$(from_deb822 "$f") ;;
    *)         mirror=$(from_one_line "$f") ;;
  esac
  if [[ -n $mirror ]]; then echo "${mirror%/}"; exit 0; fi
done

echo "mirror: no source of $codename in $etc/sources.list or $etc/sources.list.d/" >&2
exit 1
