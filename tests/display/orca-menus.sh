#!/usr/bin/env bash
# Menus opened and closed by their access keys, one after the other (Alt+F, Esc, Alt+H, Esc,
# Esc), with Orca running: afterwards the keyboard is back on the control that had it, and
# Orca says so. In the main window that is the picture, so Space gives a reading; in the
# reading window it is Back, so Enter goes back rather than leaving by the default button.
# What Orca said is kept in transcript.txt of OUTDIR.
# Usage: orca-menus.sh PROGRAM OUTDIR
set -euo pipefail

source "$(dirname "$0")/own-session-bus.sh"

program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/screenreader.sh"

start_program_under_orca "$program" "$2"

# WHERE EXPECTED: the control with the keyboard, on the accessibility bus.
focus_on() {
  for _ in $(seq 100); do [[ "$("$python" "$here/showing.py" focused)" == "$2" ]] && return 0; sleep 0.1; done
  fail "$1: the keyboard is on \"$("$python" "$here/showing.py" focused)\", not on \"$2\""
}
# Alt+KEY at a person's pace: Alt held a moment before the letter and after it.
alt_key() { xdotool keydown alt sleep 0.1 key "$1" sleep 0.1 keyup alt; }
# WINDOW FIRST-ITEM: the menus, each opened by its access key and left by Esc; Orca hears
# each step, the File menu by its first item.
menus_and_back() {
  # Now and then the File menu closes again as it opens, as the window manager hands the
  # window the keyboard once more (the menu bar then gives it back to where it was): the
  # chord is typed again then, as a person would.
  from=$(speech_mark)
  alt_key f
  if ! wait_speech "$from" "$2" 50; then
    echo "$1: the File menu closed as it opened; Alt+F once more"
    from=$(speech_mark)
    alt_key f
    heard "$1: Alt+F" "$2"
  fi
  press_heard "$1: Esc in the File menu" 'File' Escape
  from=$(speech_mark)
  alt_key h
  heard "$1: Alt+H" 'Online Help'
  press_heard "$1: Esc in the Help menu" 'Help' Escape
  from=$(speech_mark)
  xdotool key Escape
}

menus_and_back "main window" "Exit."
heard "main window: the menus left" 'Get your Sabian symbol reading'
focus_on "main window" "ROLE_IMAGE Get your Sabian symbol reading"
press_heard "Space after the menus" 'Please Wait' space
heard "Space after the menus" 'Back button'
echo "main window: the keyboard came back to the picture and Space gave a reading"

menus_and_back "reading window" "Back."
heard "reading window: the menus left" 'Back button'
focus_on "reading window" "ROLE_PUSH_BUTTON Back"
press_heard "Enter after the menus" 'Get your Sabian symbol reading' Return
window_sized "$main_width" >/dev/null || fail "Enter after the menus did not go back"
echo "reading window: the keyboard came back to Back, and Enter went back"
