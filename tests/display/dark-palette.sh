#!/usr/bin/env bash
# The program under a dark desktop palette (qt6ct's "darker" scheme), on a virtual display:
# every text whose colour the program sets itself is measured against the face drawn behind
# it in a picture of the screen, in each window, and must read at 4.5 : 1 or better. The
# controls are found and placed through the accessibility bus.
# Usage: dark-palette.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
python=/usr/bin/python3
[[ -x "$python" ]] && "$python" -c 'import pyatspi, PIL' 2>/dev/null || exit 77
for tool in import qtpaths6; do command -v "$tool" >/dev/null || exit 77; done
scheme=/usr/share/qt6ct/colors/darker.conf
[[ -f "$scheme" && -f "$(qtpaths6 --plugin-dir)/platformthemes/libqt6ct.so" ]] || exit 77
mkdir -p "$shots"
rm -f "$shots"/*.png
new_user dark

# The desktop's side: qt6ct as the platform theme, with the dark scheme as its palette.
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
CONF
export QT_QPA_PLATFORMTHEME=qt6ct

start_display
start_accessibility_bus
"$program" >"$work/program.log" 2>&1 &
pid=$!
pids+=("$pid")
"$python" "$here/dark-contrast.py" "$pid" "$shots" || { cat "$work/program.log" >&2; fail "a text the program colours reads badly on the dark desktop"; }
wait_exit "$pid"
[[ "$exit_code" == 0 ]] || fail "the closing screen's Exit ended the program with '$exit_code'"
