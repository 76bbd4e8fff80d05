#!/usr/bin/env bash
# A blind user hears the reading: Debian's screen reader (Orca) runs on a private session
# and accessibility bus, the reading is asked for with Space on the picture, and what Orca
# says as the reading window comes up must hold the heading, the symbol and the
# interpretation shown in it, read back from the window's own controls. The keyboard must
# still be on Back.
# Usage: orca.sh PROGRAM
set -euo pipefail

# A session bus of our own: the accessibility bus, Orca and the program join it, nothing else.
source "$(dirname "$0")/own-session-bus.sh"

program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_orca

"$program" >"$work/program.log" 2>&1 &
quenlith=$!
pids+=("$quenlith")
main=$(wait_window "$program_windows") || fail "the main window did not appear"
wait_speech 1 "$(xdotool getwindowname "$main") frame" || fail "Orca never announced the main window"

# Space on the picture asks for the reading; about three seconds later its window comes up.
from=$(speech_mark)
keys_to "$main" space
wait_speech "$from" 'Back button' || {
  speech_since "$from" >&2
  fail "Orca never said that the keyboard is on Back"
}

# What the window shows, read from its controls as a screen reader's review would.
"$python" "$here/reading-shown.py" >"$work/shown.txt" || fail "the reading could not be read from the window"
heard=$(speech_since "$from" | tr -s ' \n' '  ')
echo "Orca said: $heard"
while IFS= read -r shown; do
  [[ -n "$shown" ]] || continue
  [[ "$heard" == *"$(tr -s ' ' <<<"$shown")"* ]] || fail "Orca did not read: $shown"
done <"$work/shown.txt"
(( $(grep -c . "$work/shown.txt") >= 2 )) || fail "the window showed too little to check"
echo "Orca read the reading aloud"

# Leaving with Esc, then Exit on the closing screen: the program ends cleanly, its windows
# still on the accessibility bus (the sanitizer build checks for leaks on the way out).
xdotool key Escape
for _ in $(seq 100); do "$python" "$here/reading-shown.py" >/dev/null 2>&1 || break; sleep 0.1; done
for _ in $(seq 100); do "$python" "$here/windows-shown.py" 2>/dev/null | grep -q '^ROLE_DIALOG ' && break; sleep 0.1; done
"$python" "$here/windows-shown.py" | grep -q '^ROLE_DIALOG ' || fail "Esc on the reading window showed no closing screen"
sleep 0.5  # the closing screen takes the keyboard
xdotool key Return
wait_exit "$quenlith"
[[ "$exit_code" == 0 ]] || { cat "$work/program.log" >&2; fail "the program ended with $exit_code"; }
