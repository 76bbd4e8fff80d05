#!/usr/bin/env bash
# A blind user reviews the reading with the screen reader's flat review after its
# announcement: Debian's Orca runs on a private session and accessibility bus, the reading is
# asked for with Space, and then the review keys of Orca's desktop layout (keypad 8 for the
# line under review, keypad 7 for the line above) walk the reading window from Back up to
# the menu bar. Every line the window shows must be reachable, in the order the eye reads:
# the degree and sign, the symbol sentence, the number, the interpretation. A panel taken
# for the window would stop the review at its own edge.
# Usage: orca-review.sh PROGRAM
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_orca

"$program" >"$work/program.log" 2>&1 &
pids+=($!)
main=$(wait_window "$program_windows") || fail "the main window did not appear"
wait_speech 1 "$(xdotool getwindowname "$main") frame" || fail "Orca never announced the main window"
from=$(speech_mark)
keys_to "$main" space
wait_speech "$from" 'Back button' || fail "the reading window never had the keyboard on Back"
"$python" "$here/reading-shown.py" >"$work/shown.txt" || fail "the reading could not be read from the window"
sleep 1  # the announcement is over

# Keypad 8 starts the review on the current line; keypad 7 goes one line up, until the top
# of the window, where Orca says nothing more.
reviewed=()
silent=0
for key in KP_Up $(printf 'KP_Home %.0s' $(seq 30)); do
  from=$(speech_mark)
  xdotool key "$key"
  heard=""
  for _ in $(seq 30); do
    heard=$(speech_since "$from" | tr -s ' \n' '  ')
    [[ -n "$heard" ]] && break
    sleep 0.1
  done
  if [[ -z "$heard" ]]; then
    silent=$((silent + 1))
    ((silent < 2)) || break
    continue
  fi
  silent=0
  reviewed=("$heard" "${reviewed[@]}")
done
printf 'reviewed: %s\n' "${reviewed[@]}"
all=$(printf '%s\n' "${reviewed[@]}")

# Where in the review (line number, top first) a text shown in the window begins.
line_of() {
  local words
  words=$(tr -s ' ' <<<"$1" | cut -d' ' -f1-4)
  grep -nF -- "$words" <<<"$all" | head -n 1 | cut -d: -f1
}
mapfile -t shown <"$work/shown.txt"
number=$("$python" - <<'PY'
import pyatspi, re
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "Quenlith":
        for node in pyatspi.findAllDescendants(app, lambda x: x and re.fullmatch(r"Number \d+", x.name or "")):
            print(node.name)
PY
)
[[ -n "$number" ]] || fail "no symbol number on the accessibility bus"
last=0
for text in "${shown[0]}" "${shown[1]}" "$number" "${shown[2]}"; do
  [[ -n "$text" ]] || continue  # an empty interpretation
  at=$(line_of "$text")
  [[ -n "$at" ]] || fail "the review never reached: $text"
  ((at >= last)) || fail "the review reads '$text' out of the window's order"
  last=$at
done
echo "flat review reached the heading, the symbol, the number and the interpretation, in order"
