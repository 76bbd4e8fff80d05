#!/usr/bin/env bash
# Keypad Enter (Orca's "where am I") pressed in the very moment the reading window comes up:
# Space on the picture, then the key sent as soon as a second program window is mapped, while
# the screen reader is busy taking in the new window. The key is the screen reader's, so the
# reading must stay, every time: Orca answers, and no Back or Exit follows.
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
    for id in $(xdotool search --onlyvisible --name '^Quenlith v1\.15$' 2>/dev/null); do
      [[ "$id" != "$main" ]] && { echo "$id"; return 0; }
    done
  done
  return 1
}

for round in $(seq "$rounds"); do
  from=$(speech_mark)
  xdotool key space
  reading=$(other_window) || fail "round $round: no reading window came up"
  xdotool key KP_Enter
  wait_speech "$from" 'Back push button' || { speech_since "$from" >&2; fail "round $round: the reading was never announced"; }
  # Orca names the key it took ("return").
  wait_speech "$from" 'return' || { speech_since "$from" >&2; fail "round $round: Orca never took keypad Enter"; }
  # Keys reach the program in the order typed: once Tab has moved the keyboard from Back to
  # Exit, keypad Enter before it has been dealt with.
  from=$(speech_mark)
  xdotool key Tab
  wait_speech "$from" 'Exit push button' || { speech_since "$from" >&2; fail "round $round: Tab after keypad Enter reached no Exit"; }
  window_sized "$reading_width" 10 >/dev/null || { speech_since "$from" >&2; fail "round $round: keypad Enter took the reading away"; }
  [[ "$(xdotool search --onlyvisible --name '^Quenlith v1\.15$' | wc -l)" == 1 ]] \
    || fail "round $round: the main window came back"
  echo "round $round: the reading stayed"
  # Back by Enter on Back, for the next round: the main window with the keyboard on the picture.
  from=$(speech_mark)
  xdotool key shift+Tab
  wait_speech "$from" 'Back push button' || fail "round $round: Shift+Tab did not return to Back"
  from=$(speech_mark)
  xdotool key Return
  wait_speech "$from" 'Get your Sabian symbol reading' || fail "round $round: Back did not return to the picture"
  main=$(window_sized "$main_width") || fail "round $round: no main window after Back"
done
echo "keypad Enter as the reading window came up left the reading in place $rounds times"
echo "key round trips that Qt gave up on: $(grep -c 'keyEventError' "$work/program.log" || true)"
