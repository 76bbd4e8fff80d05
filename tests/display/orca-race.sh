#!/usr/bin/env bash
# Keypad Enter (Orca's "where am I") pressed in the very moment the reading window comes up:
# Space on the picture, then the key sent as soon as a second program window is mapped, while
# the screen reader is busy taking in the new window. The key is the screen reader's, so the
# reading must stay, every time: Orca answers, and no Back or Exit follows. Orca 43 claims its
# keys through the accessibility registry, Orca 48 by key grabs on X11: both are met.
# What Orca said is kept in transcript.txt of OUTDIR.
# Usage: orca-race.sh PROGRAM OUTDIR [ROUNDS]
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1"
rounds="${3:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_program_under_orca "$program" "$2"

# The id of a visible program window other than the main window, as soon as one is mapped.
other_window() {
  local id
  for _ in $(seq 3000); do  # a few milliseconds a look, for at most about a minute
    for id in $(xdotool search --onlyvisible --name '^Quenlith v[0-9]+\.[0-9]+$' 2>/dev/null); do
      [[ "$id" != "$main" ]] && { echo "$id"; return 0; }
    done
  done
  return 1
}

# FROM: Orca took keypad Enter as its own command. Its debug log names the command it ran,
# in Orca 43 and Orca 48 alike (Orca 43 also echoes "return"; Orca 48 says nothing for it).
orca_took_keypad_enter() {
  for _ in $(seq 300); do
    tail -n +"$1" "$log" | grep -aq 'Handler is Perform the basic Where Am I operation' && return 0
    sleep 0.1
  done
  return 1
}

for round in $(seq "$rounds"); do
  from=$(speech_mark)
  xdotool key space
  reading=$(other_window) || fail "round $round: no reading window came up"
  xdotool key KP_Enter Tab
  orca_took_keypad_enter "$from" || { speech_since "$from" >&2; fail "round $round: Orca never took keypad Enter"; }
  # Tab reaches the program after keypad Enter (keys come in the order typed): once Tab has
  # moved the keyboard from Back to Exit (Orca may tell the new window with the keyboard on
  # Exit already), keypad Enter has been dealt with, and it must have left the reading in place.
  wait_speech "$from" 'Exit button' || { speech_since "$from" >&2; fail "round $round: Tab never reached Exit on the reading window"; }
  window_sized "$reading_width" 10 >/dev/null || { speech_since "$from" >&2; fail "round $round: keypad Enter took the reading away"; }
  [[ "$(xdotool search --onlyvisible --name '^Quenlith v[0-9]+\.[0-9]+$' | wc -l)" == 1 ]] \
    || fail "round $round: the main window came back"
  echo "round $round: the reading stayed"
  # Back by Enter on Back, for the next round: the main window with the keyboard on the picture.
  from=$(speech_mark)
  xdotool key shift+Tab
  wait_speech "$from" 'Back button' || fail "round $round: Shift+Tab did not return to Back"
  from=$(speech_mark)
  xdotool key Return
  wait_speech "$from" 'Get your Sabian symbol reading' || fail "round $round: Back did not return to the picture"
  main=$(window_sized "$main_width") || fail "round $round: no main window after Back"
done
echo "keypad Enter as the reading window came up left the reading in place $rounds times"
echo "key round trips that Qt gave up on: $(grep -c 'keyEventError' "$work/program.log" || true)"
