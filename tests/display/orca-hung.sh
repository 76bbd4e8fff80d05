#!/usr/bin/env bash
# A screen reader that stops answering (Orca stopped by SIGSTOP, as a hung one would be):
# every key waits at most the one short wait for it, however many are typed. Space on the
# picture brings the reading after the three-second pause and no more than about 1.5 s
# besides; Enter on Back brings the main window back within about 1.5 s; nine arrows and Space
# typed in half a second bring the reading no later than Space alone. Once Orca goes on, it
# speaks again and keypad Enter is its own once more: the reading stays.
# What Orca said is kept in transcript.txt of OUTDIR.
# Usage: orca-hung.sh PROGRAM OUTDIR
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_program_under_orca "$program" "$2"
orca=${pids[-2]}  # started by start_orca, just before the program
trap 'kill -CONT "$orca" 2>/dev/null || true; keep_transcript; cleanup' EXIT

now() { date +%s%N; }
ms_since() { echo $((($(now) - $1) / 1000000)); }
# WIDTH: the milliseconds from START until a program window of that width shows.
ms_until_window() {
  window_sized "$1" 600 >/dev/null || fail "no window $1 wide came"
  ms_since "$start"
}
within() {  # WHAT MS LIMIT
  echo "$1: $2 ms"
  (($2 <= $3)) || fail "$1 took $2 ms, more than $3"
}

kill -STOP "$orca"
start=$(now)
xdotool key space
within "Space to the reading, Orca stopped" "$(ms_until_window "$reading_width")" 6000
start=$(now)
xdotool key Return
within "Enter on Back to the main window, Orca stopped" "$(ms_until_window "$main_width")" 2500
start=$(now)
xdotool key --delay 50 Right Right Right Right Right Right Right Right Right space
within "nine arrows and Space to the reading, Orca stopped" "$(ms_until_window "$reading_width")" 6500

kill -CONT "$orca"
# Orca goes on: it hears the keyboard move, answers its keys again, and keypad Enter, its
# "where am I", leaves the reading in place. Keys reach the program in the order typed: once
# the next Tab has moved the keyboard on, keypad Enter before it was handled.
press_heard "Tab once Orca goes on" 'Exit button' Tab
press_heard "keypad Enter once Orca goes on" 'Exit button' KP_Enter
press_heard "Tab after keypad Enter" 'Interpretation' Tab
window_sized "$reading_width" 10 >/dev/null || fail "keypad Enter took the reading away once Orca went on"
echo "with Orca stopped each key waited one short wait at most; once it went on, keypad Enter was its own"
