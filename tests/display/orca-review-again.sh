#!/usr/bin/env bash
# The screen reader's flat review of the main window after a reading and Back, and of the
# closing screen after a submit answered by a message box, three times each: every text of
# the window must be reached, which it is only if the screen reader was told truly which
# parts show again, and the bottom banner lying behind the other must not be. Orca's review keys (desktop layout: keypad 7 the line above, keypad 9 the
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

# The first words of TEXT, as the review is matched against them.
first_words() { tr -s ' \n' '  ' <<<"$1" | cut -d' ' -f1-4; }
# REVIEWED: whether it holds the first words of every text in $work/texts.txt.
reached_all() {
  local text
  while IFS= read -r text; do [[ "$1" == *"$(first_words "$text")"* ]] || return 1; done <"$work/texts.txt"
}
reached_top() { [[ "$1" == *"$(first_words "$(cat "$work/top.txt")")"* ]]; }

# KEY DONE: the review walks with KEY until all it said so far ($reviewed, added to here)
# satisfies DONE, for at most 40 steps; each step waits for its speech, but silence ends
# nothing.
review_until() {
  local said
  for _ in $(seq 40); do
    from=$(speech_mark)
    xdotool key "$1"
    said=""
    for _ in $(seq 20); do said=$(speech_since "$from"); [[ -n "$said" ]] && break; sleep 0.1; done
    reviewed+=" $(tr -s ' \n' '  ' <<<"$said")"
    "$2" "$reviewed" && return 0
  done
}

# LABEL: the review of the showing window reaches every text on it, as the bus tells them:
# up line by line (keypad 7) to the text that stands highest, then down (keypad 9) until
# every text has been said.
review_reaches_all() {
  sleep 1  # the announcement is over
  "$python" "$here/showing.py" texts >"$work/texts.txt"
  "$python" "$here/showing.py" top >"$work/top.txt"
  (( $(grep -c . "$work/texts.txt") >= 3 )) || fail "$1: too few texts on the bus"
  reviewed=""
  review_until KP_Home reached_top || { echo "reviewed: $reviewed" >&2; fail "$1: the review never reached the top text"; }
  review_until KP_Page_Up reached_all || true
  if ! reached_all "$reviewed"; then
    while IFS= read -r text; do
      [[ "$reviewed" == *"$(first_words "$text")"* ]] || { echo "reviewed: $reviewed" >&2; fail "$1: the review never reached: $text"; }
    done <"$work/texts.txt"
  fi
  # Of the two bottom banners on one spot, the one lying behind is not read.
  local banner
  for banner in 'Co-brand this software for' 'Home Business Opportunity. Start'; do
    grep -qF -- "$banner" "$work/texts.txt" && continue
    [[ "$reviewed" != *"$banner"* ]] || { echo "reviewed: $reviewed" >&2; fail "$1: the review read the banner behind: $banner"; }
  done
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
