# Shared by the tests that listen to Debian's screen reader, Orca: source it after lib.sh
# inside a session bus of the test's own (own-session-bus.sh), then call start_orca. Orca's
# debug log carries every utterance ("SPEECH OUTPUT"), with or without a speech synthesiser.
# Exits 77 (skipped) when Orca or pyatspi is missing.

# Debian's own Python: pyatspi is a Debian package, not on any other interpreter's path.
python=/usr/bin/python3
[[ -x "$python" ]] && "$python" -c 'import pyatspi' 2>/dev/null || exit 77
[[ -x /usr/bin/orca ]] || exit 77

# The display, a user and the accessibility bus, then Orca on them, speaking into $log.
start_orca() {
  start_display
  new_user orca
  start_accessibility_bus
  # Orca will not start beside another Orca of the same user, even one on another display
  # and bus (it asks pgrep). Ours is alone on its own bus and display, so it is told so.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
  chmod +x "$work/bin/pgrep"
  log="$work/orca.log"
  PATH="$work/bin:$PATH" "$python" "$here/orca-following.py" --debug-file="$log" >"$work/orca.out" 2>&1 &
  pids+=($!)
  # Orca's start asks much of the accessibility bus: on a busy machine it takes a while.
  wait_speech 1 'Screen reader on.' 900 || { cat "$work/orca.out" >&2; fail "Orca did not start"; }
}

# The line of the log that the next utterance will be on or after.
speech_mark() { echo $(($(wc -l <"$log") + 1)); }

# Everything Orca has said from line FROM of its log on, one utterance a line.
speech_since() {
  tail -n +"$1" "$log" 2>/dev/null | grep -a ' - SPEECH OUTPUT: ' | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'[ {[].*\$/\1/p" || true
}

# What Orca said, as the tests match it: Orca 43 calls a push button "push button", Orca 48
# (which takes role names from AT-SPI 2.56) "button"; both are matched as "button".
speech_heard() { speech_since "$1" | sed 's/push button/button/g'; }

# FROM PATTERN [TENTHS]: waits until Orca says something that matches (grep -F, "button" for a
# push button), for at most TENTHS tenths of a second (300 unless told).
wait_speech() {
  for _ in $(seq "${3:-300}"); do speech_heard "$1" | grep -qF -- "$2" && return 0; sleep 0.1; done
  return 1
}

# PROGRAM OUTDIR: Orca, then the program under it, its main window announced and given the
# keyboard (the only time the pointer's world is used: the window manager does it). Sets
# quenlith (the process) and main (the window). When the test ends, what Orca said is kept in
# OUTDIR/transcript.txt and its debug log in OUTDIR/orca-debug.log.
start_program_under_orca() {
  outdir="$2"
  mkdir -p "$outdir"
  start_orca
  trap 'keep_transcript; cleanup' EXIT
  "$1" >"$work/program.log" 2>&1 &
  quenlith=$!
  pids+=("$quenlith")
  main=$(wait_window "$program_windows") || fail "the main window did not appear"
  wait_speech 1 "$(xdotool getwindowname "$main") frame" || fail "Orca never announced the main window"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
}
keep_transcript() {
  speech_since 1 >"$outdir/transcript.txt"
  cp "$log" "$outdir/orca-debug.log" 2>/dev/null || true
  cp "$work/program.log" "$outdir/program.log" 2>/dev/null || true
}

# STEP PATTERN: Orca must say PATTERN from mark $from on; otherwise what it said is shown.
heard() {
  wait_speech "$from" "$2" || { speech_since "$from" >&2; fail "$1: Orca never said \"$2\""; }
}

# STEP PATTERN KEY...: presses the keys (xdotool key KEY...), and Orca must then say PATTERN.
press_heard() {
  local step="$1" pattern="$2"
  shift 2
  from=$(speech_mark)
  xdotool key "$@"
  heard "$step" "$pattern"
}
