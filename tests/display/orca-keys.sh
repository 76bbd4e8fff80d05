#!/usr/bin/env bash
# A blind user's whole journey by the keyboard alone, heard through Debian's screen reader
# (Orca) on a private session and accessibility bus: every step is keys typed with xdotool,
# and each is checked by what Orca says. Space on the picture says "Please Wait" and then
# reads the reading; Back (and About opened and closed) and Space again give a second
# reading (Enter during the wait opens nothing); keypad Enter, Orca's own "where am I",
# leaves the reading window in place, on Back and in the interpretation, where Ctrl+Right
# from the start says the first word and Ctrl+Left from the end the last; Esc leaves for the closing screen, where Tab names
# each refer-a-friend box, a wrongly filled form is answered by its message box, and Exit
# ends the program with code 0. No page is opened on the way: no link was chosen.
# What Orca said is kept in transcript.txt of OUTDIR, its debug log in orca-debug.log.
# Usage: orca-keys.sh PROGRAM OUTDIR
set -euo pipefail

# A session bus of our own: the accessibility bus, Orca and the program join it, nothing else.
source "$(dirname "$0")/own-session-bus.sh"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_program_under_orca "$1" "$2"

nothing_opened() { [[ ! -s "$opened" ]] || fail "$1: a page was opened: $(cat "$opened")"; }
reading_showing() { window_sized "$reading_width" "${1:-300}" >/dev/null; }
# The reading that Orca read aloud as the window came up must be the one the window shows.
check_reading_read() {
  "$python" "$here/reading-shown.py" >"$work/shown.txt" || fail "$1: no reading window to read"
  local said shown
  said=$(speech_since "$from" | tr -s ' \n' '  ')
  while IFS= read -r shown; do
    [[ -n "$shown" ]] || continue
    [[ "$said" == *"$(tr -s ' ' <<<"$shown")"* ]] || fail "$1: Orca did not read: $shown"
  done <"$work/shown.txt"
}
key() { xdotool key --delay 120 "$@"; }

# The first reading: the wait is spoken, then the reading, with the keyboard on Back.
from=$(speech_mark)
key space
heard "first reading" 'Please Wait'
heard "first reading" 'Back button'
check_reading_read "first reading"
nothing_opened "first reading"
first=$(cat "$work/shown.txt")

# Back by Enter (Back has the focus): the keyboard is on the picture again, after About too,
# so Space asks for the next reading; Enter during the wait opens no page.
from=$(speech_mark)
key Return
heard "Back" 'Get your Sabian symbol reading'
window_sized "$main_width" >/dev/null || fail "Back: the main window did not come back"
# Help > About Software by its access keys, and Esc: the keyboard is on the picture again.
from=$(speech_mark)
key alt+h a
heard "About" 'OK button'
from=$(speech_mark)
key Escape
heard "About closed" 'Get your Sabian symbol reading'
from=$(speech_mark)
key space Return  # Enter lands in the wait, however slowly Orca speaks
heard "second reading" 'Please Wait'
heard "second reading" 'Back button'
check_reading_read "second reading"
nothing_opened "second reading"
echo "Two readings by Space, Back by Enter"
[[ "$(cat "$work/shown.txt")" != "$first" ]] || echo "(the same symbol came twice)"

# Keypad Enter is Orca's "where am I": Orca answers and the reading stays, with the keyboard
# on Back and in the interpretation alike.
from=$(speech_mark)
key KP_Enter
heard "keypad Enter on Back" 'Back button'
from=$(speech_mark)
key Tab Tab
heard "Tab to the interpretation" 'Interpretation'
from=$(speech_mark)
key KP_Enter
heard "keypad Enter in the interpretation" 'Interpretation read only text'
# Keys reach the program in the order typed: once Shift+Tab has moved the keyboard to Exit,
# keypad Enter before it has been dealt with. Tab brings it back to the interpretation.
from=$(speech_mark)
key shift+Tab
heard "Shift+Tab after keypad Enter" 'Exit button'
from=$(speech_mark)
key Tab
heard "Tab back to the interpretation" 'Interpretation'
reading_showing 10 || fail "keypad Enter took the reading window away"
"$python" "$here/reading-shown.py" | cmp -s - "$work/shown.txt" || fail "keypad Enter changed the reading"
nothing_opened "keypad Enter"
echo "Keypad Enter left the reading in place"

# Moving by word from either end of the interpretation says the word at that end: Ctrl+Right
# from the start the first one, Ctrl+Left from the end (its mirror) the last one.
word_said_from_end() {  # WHAT END_KEY MOVE_KEY WORD (awk's field: 1 or NF)
  local word
  word=$(sed -n 3p "$work/shown.txt" | awk "{print \$$4}" | tr -d ',.;:!?')
  key "$2"
  sleep 1  # whatever the move to that end says is over before the mark
  from=$(speech_mark)
  key "$3"
  heard "$1" "$word"
  echo "$3 said \"$word\""
}
word_said_from_end "Ctrl+Right from the start of the interpretation" ctrl+Home ctrl+Right 1
word_said_from_end "Ctrl+Left from the end of the interpretation" ctrl+End ctrl+Left NF

# Esc leaves: the closing screen comes up with the keyboard on Exit.
from=$(speech_mark)
key Escape
heard "Esc" 'Exit button'
window_sized "$closing_width" >/dev/null || fail "Esc: no closing screen"
window_sized "$reading_width" 10 >/dev/null && fail "Esc: the reading window is still there"

# Tab through the refer-a-friend form: each box is named as the keyboard reaches it, the
# e-mail addresses typed the same twice.
from=$(speech_mark)
key Tab
heard "Tab to the home-site button" 'Click Here To Visit'
for step in "Your Name:Ann" "Refer A Friend Now:" "Your Email Address:ann@example.org" \
            "Friend's Email Address:ann@example.org" "Friend's Name:" "Your Message:"; do
  name=${step%%:*} typed=${step#*:}
  from=$(speech_mark)
  key Tab
  heard "Tab to \"$name\"" "$name"
  [[ -z "$typed" ]] || xdotool type --delay 80 "$typed"
done
echo "Tab named every box of the form"

# Back to the submit button (Shift+Tab four times) and Enter: the addresses are the same.
from=$(speech_mark)
key shift+Tab shift+Tab shift+Tab shift+Tab
heard "Shift+Tab to submit" 'Refer A Friend Now'
from=$(speech_mark)
key Return
heard "submit" 'Please Enter Distinct Email Addresses'
from=$(speech_mark)
key Return
heard "the message box closed" 'Refer A Friend Now'
nothing_opened "the wrongly filled form"

# Exit by its access key: the program ends cleanly.
key alt+x
wait_exit "$quenlith"
[[ "$exit_code" == 0 ]] || { cat "$work/program.log" >&2; fail "the program ended with $exit_code"; }
nothing_opened "the whole journey"
keep_transcript
echo "Orca's transcript of the journey:"
cat "$outdir/transcript.txt"
