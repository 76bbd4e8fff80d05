#!/usr/bin/env bash
# The whole journey driven through the accessibility bus alone, as assistive technology
# drives it, on X11 (a virtual display with a window manager) or natively on Wayland (a
# headless Weston). The desktop's side is played for real: a private session bus, the
# accessibility bus launcher, and the switch a desktop turns on when a screen reader runs.
# The single-copy guard is answered the same way, and the windows are photographed.
# Usage: atspi-journey.sh x11|wayland PROGRAM SCREENSHOT_DIR HOME_SITE_BASE HELP_SITE_BASE CATALOGUE
set -euo pipefail

# A session bus of our own: the accessibility bus and the program join it, nothing else.
source "$(dirname "$0")/own-session-bus.sh"

platform="$1"
program="$2"
shots="$3"
HOME_SITE_BASE="$4"
HELP_SITE_BASE="$5"
catalogue="$6"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
# Debian's own Python: pyatspi is a Debian package, not on any other interpreter's path.
python=/usr/bin/python3
[[ -x "$python" ]] && "$python" -c 'import pyatspi' 2>/dev/null || exit 77
for tool in dbus-send convert; do command -v "$tool" >/dev/null || exit 77; done
mkdir -p "$shots"
rm -f "$shots"/*.png
new_user atspi

# A headless Weston that draws (pixman) and lets a client photograph it (--debug).
start_weston() {
  for tool in weston weston-screenshooter qtpaths6; do command -v "$tool" >/dev/null || exit 77; done
  compgen -G "$(qtpaths6 --plugin-dir)/platforms/libqwayland-*.so" >/dev/null || exit 77
  export WAYLAND_DISPLAY="quenlith-test-$$"
  weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug \
    >"$work/weston.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break; sleep 0.1; done
  [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] || { cat "$work/weston.log" >&2; fail "Weston did not start"; }
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
}

# The driver calls this with a name at the windows worth seeing; a blank picture fails.
photograph="$work/photograph"
case "$platform" in
  x11)
    command -v import >/dev/null || exit 77
    start_display
    echo 'import -window root "$SHOTS/$1.png"' >"$photograph.take" ;;
  wayland)
    start_weston
    echo 'cd "$WORK" && rm -f wayland-screenshot*.png && weston-screenshooter && mv wayland-screenshot*.png "$SHOTS/$1.png"' \
      >"$photograph.take" ;;
  *) fail "unknown platform $platform" ;;
esac
cat >"$photograph" <<'PHOTO'
#!/usr/bin/env bash
set -euo pipefail
source "$(dirname "$0")/photograph.take"
spread=$(convert "$SHOTS/$1.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "FAIL: the picture $1 looks blank" >&2; exit 1; }
PHOTO
chmod +x "$photograph"
export SHOTS="$shots" WORK="$work"
start_accessibility_bus

driver() { "$python" "$here/atspi-journey.py" "$@"; }

"$program" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
driver ready "$first" || { cat "$work/first.log" >&2; fail "the program's main window never reached the accessibility bus"; }

# A second copy is refused with its message box; OK through the accessibility bus ends it.
"$program" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
driver refuse "$second" || { cat "$work/second.log" >&2; fail "the second copy's box could not be answered"; }
wait_exit "$second"
[[ "$exit_code" == 0 ]] || { cat "$work/second.log" >&2; fail "the refused copy ended with '$exit_code', not 0"; }
kill -0 "$first" 2>/dev/null || { cat "$work/first.log" >&2; fail "the first copy did not keep running"; }

driver journey "$first" "$opened" "$HOME_SITE_BASE" "$HELP_SITE_BASE" "$catalogue" "$photograph" ||
  { cat "$work/first.log" >&2; fail "the journey through the accessibility bus broke off"; }
wait_exit "$first"
[[ "$exit_code" == 0 ]] || { cat "$work/first.log" >&2; fail "the closing screen's Exit ended the program with '$exit_code'"; }
echo "$platform: second copy refused, then the whole journey through the accessibility bus alone, exit code 0"
