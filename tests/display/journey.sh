#!/usr/bin/env bash
# The whole journey on a real (virtual) X display, as a person makes it with mouse and
# keyboard: start, About and back, a reading, the clipboard, the menus and banners, Back, a
# second reading, leaving with Esc, the refer-a-friend form, Exit. Every window is
# photographed on the way and must not be blank.
# Usage: journey.sh PROGRAM SCREENSHOT_DIR HOME_SITE_BASE HELP_SITE_BASE
set -euo pipefail
program="$1"
shots="$2"
HOME_SITE_BASE="$3"
HELP_SITE_BASE="$4"
source "$(dirname "$0")/lib.sh"
for tool in xclip xev import convert python3; do command -v "$tool" >/dev/null || exit 77; done
mkdir -p "$shots"
start_display
new_user journey

# ID NAME: saves the window once it shows something; a busy machine may paint it late.
photograph() {
  wait_until 100 shows_something "$@" || fail "the $2 looks blank"
}
window_changed() {
  import -window "$main" "$work/now.png"
  ! compare -metric AE "$work/before-click.png" "$work/now.png" null: 2>/dev/null
}
shows_something() {
  import -window "$1" "$shots/$2.png"
  local spread
  spread=$(convert "$shots/$2.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  python3 -c "import sys; sys.exit(0 if float('$spread') > 0.05 else 1)"
}

click_at() {  # ID X Y: a click at a point of the window, in its own coordinates
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

last_opened() { tail -n 1 "$opened"; }
wait_opened() {  # COUNT: waits until the browser has been asked COUNT times
  for _ in $(seq 300); do (( $(wc -l <"$opened") >= $1 )) && return 0; sleep 0.1; done
  fail "the browser was not asked to open a page (asked $(wc -l <"$opened") times, expected $1)"
}

# 1. Start.
"$program" >"$work/program.log" 2>&1 &
quenlith=$!
pids+=("$quenlith")
main=$(window_sized $main_width 300) || fail "the main window did not appear"
photograph "$main" main-window
[[ -n "$(find "$XDG_CONFIG_HOME" -name '*.conf' -size +0)" ]] || fail "no settings value was written at start-up"

# 2. Help > About Software by its access keys; Esc closes it; the main window stays.
keys_to "$main" alt+h a
about=$(window_sized $about_width) || fail "Help > About Software showed no About window"
photograph "$about" about-window
keys_to "$about" Escape
for _ in $(seq 300); do window_sized $about_width 1 >/dev/null || break; done
window_sized $about_width 1 >/dev/null && fail "Esc did not close the About window"
window_sized $main_width 5 >/dev/null || fail "the main window went away with the About window"

# 3. Click the picture: "Please Wait", then about three seconds later the reading.
import -window "$main" "$work/before-click.png"
click_at "$main" 224 185  # the picture
clicked=$SECONDS
# The sign that the click was handled: the window no longer looks as it did (the picture gave
# way to "Please Wait").
wait_until 100 window_changed || fail "the click on the picture changed nothing"
window_sized $reading_width 1 >/dev/null && (( SECONDS - clicked < 2 )) && fail "the reading came before the pause was over"
photograph "$main" please-wait
reading=$(window_sized $reading_width 300) || fail "no reading window appeared"
photograph "$reading" reading-window
window_sized $main_width 1 >/dev/null && fail "the main window stayed on screen beside the reading"

# 4. The clipboard empties when the mouse meets the interpretation.
printf 'copied elsewhere' | xclip -selection clipboard -i
wait_until 100 clipboard_holds "copied elsewhere" || fail "the clipboard could not be set"
xdotool mousemove --window "$reading" 240 310 mousemove --window "$reading" 250 315  # the interpretation
wait_until 300 clipboard_holds "" || fail "the clipboard kept its text"

# 5. Help > Online Help by its access keys, then the banner in front.
keys_to "$reading" alt+h o
wait_opened 1
[[ "$(last_opened)" == "$HOME_SITE_BASE/quenlith/quenlith-help.html" ]] || fail "Online Help opened '$(last_opened)'"
click_at "$reading" 200 430  # the banner
wait_opened 2
[[ "$(last_opened)" == "$HELP_SITE_BASE/co-brand.html" ]] || fail "the banner opened '$(last_opened)'"

# 6. Back, a second reading, then Esc: the closing screen, and no main window.
keys_to "$reading" alt+b
main=$(window_sized $main_width) || fail "Back did not bring the main window back"
window_sized $closing_width 3 >/dev/null && fail "the closing screen showed during Back"
click_at "$main" 224 185
reading=$(window_sized $reading_width 300) || fail "no second reading appeared"
keys_to "$reading" Escape
closing=$(window_sized $closing_width) || fail "Esc on the reading window showed no closing screen"
photograph "$closing" closing-screen
window_sized $main_width 5 >/dev/null && fail "the main window came back after leaving"

# 7. The refer-a-friend form, typed, in the window's own tab order: Exit, the home-page
# button, name, submit, e-mail, friend's e-mail, friend's name.
name='Ann & Bo=#1'
email='ann@example.org'
friend='Cy #2 & Di=x'
friend_email='cy@example.net'
keys_to "$closing" Tab Tab
xdotool type --delay 40 "$name"
xdotool key Tab Tab
xdotool type --delay 40 "$email"
xdotool key Tab
xdotool type --delay 40 "$friend_email"
xdotool key Tab
xdotool type --delay 40 "$friend"
xdotool key shift+Tab shift+Tab shift+Tab space
wait_opened 3
python3 - "$(last_opened)" "$HOME_SITE_BASE" "$name" "$email" "$friend" "$friend_email" <<'PY' || fail "the refer-a-friend address is wrong: $(last_opened)"
import sys, urllib.parse
address, base, name, email, friend, friend_email = sys.argv[1:]
url = urllib.parse.urlsplit(address)
assert f"{url.scheme}://{url.netloc}{url.path}" == base + "/zenq-refer-a-friend.php", url
query = urllib.parse.parse_qsl(url.query, keep_blank_values=True)
expected = [("taf1", name), ("taf2", email), ("taf3", "Your Message\r\n"), ("taf4", friend),
            ("taf5", friend_email), ("taf6", base + "/quenlith/")]
assert query == expected, query
PY

# 8. Exit: the program ends with exit code 0, and nothing shows up on the way out.
# Every window mapped from here on is logged by the X server's own account (xev on the root).
watch_maps "$work/maps.xev"
keys_to "$closing" alt+x
wait_exit "$quenlith"
[[ "$exit_code" == 0 ]] || fail "Exit ended the program with '$exit_code'"
no_window_mapped "$work/maps.xev" || fail "a window was mapped while the program ended"
echo "journey: start, About, reading, clipboard, links, Back, leave, refer-a-friend, Exit: all as a person sees them"
