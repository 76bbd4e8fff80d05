# Shared by the tests that listen to Debian's screen reader: Orca on the test's own session
# and accessibility bus, its debug log followed line by line (every utterance is logged as
# "SPEECH OUTPUT", with or without a speech synthesiser). Source it after lib.sh, with
# $python set, once start_display and start_accessibility_bus have run; then start_orca.

# Orca will not start beside another Orca of the same user, even one on another display
# and bus (it asks pgrep). Ours is alone on its own bus and display, so it is told so.
start_orca() {
  [[ -x /usr/bin/orca ]] || exit 77
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
  chmod +x "$work/bin/pgrep"
  log="$work/orca.log"
  PATH="$work/bin:$PATH" "$python" "$here/orca-following.py" --debug-file="$log" >"$work/orca.out" 2>&1 &
  pids+=($!)
  wait_speech 1 'Screen reader on.' || { cat "$work/orca.out" >&2; fail "Orca did not start"; }
}

# Everything Orca has said from line FROM of its log on, one utterance a line.
speech_since() {
  tail -n +"$1" "$log" 2>/dev/null | grep -a ' - SPEECH OUTPUT: ' |
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'[ {[].*\$/\1/p" || true
}

# The line of the log the next utterance will come after.
speech_mark() { echo $(($(wc -l <"$log") + 1)); }

wait_speech() {  # FROM PATTERN [TRIES]: waits until Orca says something that matches (grep -F)
  for _ in $(seq "${3:-300}"); do speech_since "$1" | grep -qF -- "$2" && return 0; sleep 0.1; done
  return 1
}
