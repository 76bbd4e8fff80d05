#!/usr/bin/env bash
# The program with the desktop's general font at 20 points (qt6ct) on a 1280 x 1024 screen,
# against the same screen at the desktop's default font: every window (main, waiting,
# reading, About, closing screen) comes out larger in both directions, and each lies wholly
# on the screen with its title bar. Pictures of each window at both sizes are kept. qt6ct's
# own default font (its settings choosing only a colour scheme) draws the windows at their
# usual size.
# Usage: large-font.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail

program="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
for tool in import qtpaths6; do command -v "$tool" >/dev/null || exit 77; done
[[ -f "$(qtpaths6 --plugin-dir)/platformthemes/libqt6ct.so" ]] || exit 77
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/sizes.txt
screen_width=1280 screen_height=1024
start_display "${screen_width}x${screen_height}"

# The newest visible window of the program that is not OLD; waits for it.
newest_window() {  # OLD
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$program_windows" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" && "$id" != "$1" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no new window after $1"
}

# A picture of the window, its size written down; the window must lie on the screen.
snap() {  # ID NAME POINTS
  sleep 0.5  # the window manager's frame and the first painting
  geometry "$1"
  (( X >= 0 && Y > 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height )) ||
    fail "$2 at $3 points lies off the screen: ${WIDTH}x$HEIGHT at $X,$Y"
  import -window "$1" "$shots/$2-$3pt.png"
  echo "$2 $3 $WIDTH $HEIGHT" >>"$shots/sizes.txt"
}

# One run through every window with the desktop's general font at POINTS.
tour() {  # POINTS
  new_user "font-$1"
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  printf '[Fonts]\ngeneral="DejaVu Sans,%s,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n' "$1" >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
  QT_QPA_PLATFORMTHEME=qt6ct "$program" >"$work/program-$1.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local main reading about closing
  main=$(newest_window none)
  snap "$main" main "$1"
  geometry "$main"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  snap "$main" waiting "$1"
  reading=$(newest_window "$main")
  snap "$reading" reading "$1"
  keys_to "$reading" alt+h a
  about=$(newest_window "$reading")
  snap "$about" about "$1"
  keys_to "$about" Escape
  for _ in $(seq 100); do [[ $(newest_window none) == "$reading" ]] && break; sleep 0.1; done
  keys_to "$reading" alt+f x
  closing=$(newest_window "$reading")
  snap "$closing" closing "$1"
  keys_to "$closing" Return
  wait_exit "$pid"
  [[ "$exit_code" == 0 ]] || fail "the closing screen's Exit ended the program at $1 points with '$exit_code'"
}

# Most people who use qt6ct choose only a colour scheme, and get its own default font.
new_user scheme-only
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n' \
  >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
QT_QPA_PLATFORMTHEME=qt6ct "$program" >"$work/program-scheme.log" 2>&1 &
pids+=($!)
geometry "$(newest_window none)"
[[ "${WIDTH}x$HEIGHT" == 438x327 ]] || fail "with qt6ct's own default font the main window is ${WIDTH}x$HEIGHT, not 438x327"
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true

tour 9
tour 20
for window in main waiting reading about closing; do
  read -r _ _ width height < <(grep "^$window 9 " "$shots/sizes.txt")
  read -r _ _ large_width large_height < <(grep "^$window 20 " "$shots/sizes.txt")
  (( large_width * 10 > width * 13 && large_height * 10 > height * 13 )) ||
    fail "the $window window did not grow with the text: ${width}x$height at 9 points, ${large_width}x$large_height at 20"
done
cat "$shots/sizes.txt"
