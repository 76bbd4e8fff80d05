#!/usr/bin/env bash
# The program natively on Wayland: Weston runs nested in a virtual X display, so that the
# keys and mouse moves xdotool makes there reach the program as a Wayland seat's. The
# clipboard must empty there as it does on X11, when a reading is composed and when the
# mouse moves over the interpretation, even right after another program copied something.
# The main and reading windows are photographed on the way (the compositor places them).
# Usage: wayland.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail

# A session bus of our own, for the accessibility bus that tells which windows are up.
source "$(dirname "$0")/own-session-bus.sh"

program="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
python=/usr/bin/python3
[[ -x "$python" ]] && "$python" -c 'import pyatspi' 2>/dev/null || exit 77
for tool in weston weston-screenshooter wl-copy wl-paste qtpaths6; do command -v "$tool" >/dev/null || exit 77; done
compgen -G "$(qtpaths6 --plugin-dir)/platforms/libqwayland-*.so" >/dev/null || exit 77
mkdir -p "$shots"
rm -f "$shots"/*.png

start_display
new_user wayland
start_accessibility_bus

export WAYLAND_DISPLAY="quenlith-test-$$"
weston --backend=x11-backend.so --use-pixman --width=1100 --height=750 --socket="$WAYLAND_DISPLAY" \
  --idle-time=0 --debug >"$work/weston.log" 2>&1 &
pids+=($!)
output=""
for _ in $(seq 200); do
  output=$(sed -n 's/.* output .* window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
  [[ -n "$output" && -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break
  sleep 0.1
done
[[ -n "$output" ]] || { cat "$work/weston.log" >&2; fail "Weston did not start"; }

photograph() {  # NAME: the whole Weston output
  (cd "$work" && rm -f wayland-screenshot*.png && weston-screenshooter >/dev/null 2>&1 &&
    mv wayland-screenshot*.png "$shots/$1.png") || fail "no picture of the $1"
}
clipboard() { wl-paste --no-newline 2>/dev/null || true; }
wait_clipboard() {  # TEXT: until the clipboard holds exactly TEXT ("" for nothing)
  for _ in $(seq 100); do [[ "$(clipboard)" == "$1" ]] && return 0; sleep 0.1; done
  return 1
}
keys() { xdotool key --delay 80 "$@"; }

# Another program copies something before the program starts.
printf 'copied elsewhere' | wl-copy
wait_clipboard 'copied elsewhere' || fail "wl-copy could not fill the clipboard"

QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
quenlith=$!
pids+=("$quenlith")
for _ in $(seq 300); do "$python" "$here/windows-shown.py" 2>/dev/null | grep -qE '^ROLE_FRAME Quenlith v[0-9]+\.[0-9]+' && break; sleep 0.1; done
"$python" "$here/windows-shown.py" | grep -qE '^ROLE_FRAME Quenlith v[0-9]+\.[0-9]+' ||
  { cat "$work/program.log" >&2; fail "the main window did not come up on Wayland"; }
xdotool windowactivate --sync "$output" >/dev/null 2>&1 || xdotool windowfocus --sync "$output"
sleep 0.5  # the compositor hands the new window the keyboard
photograph main-window

# Space on the picture: the reading. Composing an interpretation empties the clipboard.
keys space
for _ in $(seq 100); do "$python" "$here/reading-shown.py" >"$work/shown.txt" 2>/dev/null && break; sleep 0.1; done
[[ -s "$work/shown.txt" ]] || fail "Space on the picture brought no reading on Wayland"
photograph reading-window
if [[ -n "$(sed -n 3p "$work/shown.txt")" ]]; then
  wait_clipboard '' || fail "a new reading left the clipboard as it was: $(clipboard)"
fi

# Copied again elsewhere, then the mouse passes over the window: the clipboard empties.
printf 'copied again' | wl-copy
wait_clipboard 'copied again' || fail "wl-copy could not fill the clipboard again"
sweep=()
for y in $(seq 60 30 720); do
  for x in $(seq 60 60 1060); do sweep+=(mousemove --window "$output" "$x" "$y"); done
done
xdotool "${sweep[@]}"
wait_clipboard '' || fail "moving the mouse over the interpretation left the clipboard as it was: $(clipboard)"

echo "Wayland: the clipboard emptied; pictures in $shots"
