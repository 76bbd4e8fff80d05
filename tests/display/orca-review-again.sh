#!/usr/bin/env bash
# The screen reader's flat review of the main window after a reading and Back, and of the
# closing screen after a submit answered by a message box, three times each: every text of
# the window must be reached, which it is only if the screen reader was told truly which
# parts show again. Orca's review keys (desktop layout: keypad 7 the line above, keypad 9 the
# line below) walk from the keyboard's place up to the top and down to the bottom.
# Usage: orca-review-again.sh PROGRAM OUTDIR [ROUNDS]
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1"
rounds="${3:-3}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_program_under_orca "$program" "$2"

# What the review says: KEYS first, then walking with the last of them until the screen
# reader is silent twice.
review_with() {
  local silent=0 said
  local keys=("$@")
  for _ in $(seq 30); do
    from=$(speech_mark)
    xdotool key "${keys[0]}"
    ((${#keys[@]} == 1)) || keys=("${keys[@]:1}")
    said=""
    for _ in $(seq 20); do said=$(speech_since "$from"); [[ -n "$said" ]] && break; sleep 0.1; done
    if [[ -z "$said" ]]; then silent=$((silent + 1)); ((silent < 2)) || break; else silent=0; echo "$said"; fi
  done
}

# LABEL: the review of the showing window reaches every text on it, as the bus tells them.
review_reaches_all() {
  sleep 1  # the announcement is over
  local reviewed text words
  reviewed=$( { review_with KP_Up KP_Home; review_with KP_Page_Up; } | tr -s ' \n' '  ')
  "$python" "$here/showing.py" texts >"$work/texts.txt"
  (( $(grep -c . "$work/texts.txt") >= 3 )) || fail "$1: too few texts on the bus"
  while IFS= read -r text; do
    words=$(tr -s ' \n' '  ' <<<"$text" | cut -d' ' -f1-4)
    [[ "$reviewed" == *"$words"* ]] || { echo "reviewed: $reviewed" >&2; fail "$1: the review never reached: $text"; }
  done <"$work/texts.txt"
  echo "$1: the review reached all $(grep -c . "$work/texts.txt") texts"
}

for round in $(seq "$rounds"); do
  press_heard "round $round: reading" 'Back button' space
  press_heard "round $round: Back" 'Get your Sabian symbol reading' Return
  review_reaches_all "main window after Back, round $round"
done

# The closing screen, by a reading and Esc; Tab three times reaches the submit button, and
# the empty form is answered by a message box, closed by Enter.
press_heard "last reading" 'Back button' space
press_heard "Esc" 'Exit button' Escape
press_heard "Tab to submit" 'Refer A Friend Now' --delay 150 Tab Tab Tab
for round in $(seq "$rounds"); do
  press_heard "round $round: submit" 'alert' Return
  press_heard "round $round: the message box closed" 'Refer A Friend Now' Return
  review_reaches_all "closing screen after a submit, round $round"
done
