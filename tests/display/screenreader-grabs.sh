#!/usr/bin/env bash
# A key that a screen reader grabbed on X11 never acts on the program, also when the grab is
# still on the window that had the keyboard before (as Orca 48's is while a new window comes
# up): keypad Enter on the reading window's Back, grabbed on the hidden main window by a small
# client of our own (keygrab), leaves the reading in place; once the grab is let go, keypad
# Enter presses Back as it always does. No screen reader is needed: the accessibility bus is on.
# Usage: screenreader-grabs.sh PROGRAM KEYGRAB. Exits 77 without Xvfb, xdotool or pyatspi.
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1" keygrab="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
python=/usr/bin/python3
[[ -x "$python" ]] && "$python" -c 'import pyatspi' 2>/dev/null || exit 77

start_display
new_user grabs
start_accessibility_bus
"$program" >"$work/program.log" 2>&1 &
pids+=($!)
main=$(window_sized "$main_width") || fail "the main window did not appear"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"

focus_on() {  # STEP ROLE_AND_NAME: the keyboard is on that control, as the bus tells it
  for _ in $(seq 300); do [[ "$("$python" "$here/showing.py" focused)" == "$2" ]] && return 0; sleep 0.1; done
  fail "$1: the keyboard is on \"$("$python" "$here/showing.py" focused)\", not on \"$2\""
}

xdotool key space
reading=$(window_sized "$reading_width") || fail "no reading window came up"
focus_on "reading window" "ROLE_PUSH_BUTTON Back"

# The grab on the hidden main window, held while its standard input stays open.
mkfifo "$work/grab-in"
"$keygrab" "$main" 0xff8d <"$work/grab-in" >"$work/grab.out" 2>&1 &
grabber=$!
pids+=("$grabber")
exec 7>"$work/grab-in"
for _ in $(seq 100); do grep -q grabbed "$work/grab.out" && break; sleep 0.1; done
grep -q grabbed "$work/grab.out" || fail "keygrab: $(cat "$work/grab.out")"

# Tab after keypad Enter: once the keyboard is on Exit, keypad Enter has been dealt with.
xdotool key KP_Enter Tab
focus_on "Tab after the grabbed keypad Enter" "ROLE_PUSH_BUTTON Exit"
window_sized "$reading_width" 10 >/dev/null || fail "the grabbed keypad Enter took the reading away"
echo "keypad Enter, grabbed on the hidden main window, left the reading in place"

exec 7>&-
wait "$grabber" || true
xdotool key shift+Tab
focus_on "Shift+Tab" "ROLE_PUSH_BUTTON Back"
xdotool key KP_Enter
window_sized "$main_width" >/dev/null || fail "keypad Enter on Back, grabbed by nobody, did not go back"
echo "keypad Enter, grabbed by nobody, pressed Back"
