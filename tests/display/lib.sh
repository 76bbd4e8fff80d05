# Shared by the tests that run the built program (display/ and install/): a private virtual
# X display with a light window manager, private per-user folders, a stand-in browser that
# records what it is asked to open, and helpers to find the program's windows the way a
# person would see them.
# Source it, then call start_display. Exits 77 (skipped) when a tool is missing.

work=$(mktemp -d)
pids=()
# The program meets no session bus but one a test starts itself (own-session-bus.sh): neither
# the desktop's, where a screen reader may be listening, nor one that D-Bus would start for it
# on the virtual display (dbus-launch) at every start.
[[ -n "${QUENLITH_TEST_OWN_SESSION_BUS:-}" ]] || export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A failing test says what it saw: the windows on the display and what the program printed.
fail() {
  echo "FAIL: $*" >&2
  describe_what_was_seen >&2 || true
  exit 1
}

# The test's own processes and their children, with where they wait (a program that ended
# is missing there), every visible window with its name, size and place, then the last lines
# of each log the test kept in $work (the program's output goes there).
describe_what_was_seen() {
  local id name log
  if ((${#pids[@]})); then
    echo "processes of the test still running, and their children:"
    local list
    list=$(IFS=,; echo "${pids[*]}")
    ps -o pid,ppid,stat,etime,wchan:24,rss,args -p "$list" --ppid "$list" | cut -c1-160 | sed 's/^/  /'
  fi
  if [[ -n "${DISPLAY:-}" ]] && command -v xdotool >/dev/null; then
    echo "visible windows:"
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
      local WIDTH HEIGHT X Y
      geometry "$id" || continue
      echo "  $id '$name' ${WIDTH}x${HEIGHT} at $X,$Y"
    done
  fi
  for log in "$work"/*.log; do
    [[ -s "$log" ]] || continue
    echo "$(basename "$log"), last lines:"
    tail -n 20 "$log" | sed 's/^/  /'
  done
}

# Runs COMMAND until it succeeds, a tenth of a second apart, at most TRIES times: a bound
# generous enough for a sanitizer build on a busy machine.
wait_until() {
  local tries="$1"; shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# A display of our own, with a window manager when one is installed. Xvfb picks a free
# display number itself and writes it down once it takes connections.
start_display() {  # [WIDTHxHEIGHT[xDEPTH]], 1280x800 at 24 bits unless told
  for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || exit 77; done
  local screen="${1:-1280x800}"
  [[ "$screen" == *x*x* ]] || screen+="x24"
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$work/display-number" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$work/display-number" ]] && break; sleep 0.1; done
  [[ -s "$work/display-number" ]] || fail "no virtual display could be started"
  export DISPLAY=":$(head -n 1 "$work/display-number")"
  export QT_QPA_PLATFORM=xcb
  if command -v openbox >/dev/null; then
    command -v xprop >/dev/null || exit 77
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # A window mapped before the window manager runs is framed and placed later, after the
    # test may have looked at it.
    wait_until 300 window_manager_runs || fail "the window manager did not start"
  fi
}

# Succeeds while the clipboard holds exactly TEXT (nothing, for "").
clipboard_holds() { [[ "$(xclip -selection clipboard -o 2>/dev/null || true)" == "$1" ]]; }

window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A user of our own: home, settings, runtime folder and a browser that writes down addresses.
new_user() {
  local home="$work/home-$1"
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
         XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
  opened="$home/opened.txt"
  : >"$opened"
  cat >"$home/browser" <<BROWSER
#!/bin/sh
printf '%s\n' "\$1" >>"$opened"
BROWSER
  chmod +x "$home/browser"
  export BROWSER="$home/browser"
}

# The id of a visible window whose name matches the regular expression, once it is mapped.
# Gives up after TRIES looks (a tenth of a second apart), 300 unless told.
wait_window() {
  local pattern="$1" tries="${2:-300}" id
  for _ in $(seq "$tries"); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Succeeds while no visible window matches.
no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# Sets WIDTH, HEIGHT, X and Y of a window; fails when the window has gone meanwhile.
geometry() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  eval "$shell"
}

# The program's windows share one caption, the program's name and version; their sizes tell
# them apart.
program_windows='^Quenlith v[0-9]+\.[0-9]+$'
main_width=438 reading_width=680 about_width=401 closing_width=741
window_sized() {  # WIDTH [TRIES]: the visible program window of that client width
  local want="$1" tries="${2:-300}" id
  for _ in $(seq "$tries"); do
    for id in $(xdotool search --onlyvisible --name "$program_windows" 2>/dev/null); do
      # A window found may be gone by the time its size is asked: look again, never give up.
      geometry "$id" || continue
      [[ "$WIDTH" == "$want" ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Gives a window the keyboard and types keys into it.
keys_to() {
  local id="$1"; shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id"
  xdotool key --delay 60 "$@"
}

# Waits for a process of this shell to end; sets exit_code to its code, or "still running".
wait_exit() {
  local pid="$1"
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then exit_code="still running"; return; fi
  exit_code=0
  wait "$pid" || exit_code=$?
}

# Windows mapped on the display from now on are written to LOG by the X server's own account
# (xev on the root window); returns once the watcher is listening.
watch_maps() {  # LOG
  command -v xev >/dev/null && command -v xprop >/dev/null || exit 77
  xev -root -event substructure -event property >"$1" 2>/dev/null &
  pids+=($!)
  watcher_has_seen_all "$1" || fail "the window watcher did not start"
}

# Sets a property of the root window until the watcher has written it down: the X server
# reports events in order, so everything before it is in LOG too. Set again on each look,
# since a watcher just started may not be listening yet.
watcher_has_seen_all() {  # LOG
  local mark="_QUENLITH_TEST_MARK_$((++marks))"
  wait_until 300 mark_seen "$mark" "$1"
}
marks=0
mark_seen() {  # MARK LOG
  xprop -root -f "$1" 8s -set "$1" x
  grep -q "($1)" "$2"
}

# Succeeds when no window was mapped since watch_maps, after the watcher has caught up.
no_window_mapped() {  # LOG
  watcher_has_seen_all "$1" || fail "the window watcher fell silent"
  ! grep -q '^MapNotify' "$1"
}

# What a desktop does when a screen reader starts: the accessibility bus on the session bus,
# switched on, so that Qt offers the program's windows on it. Run it inside a session bus
# of the test's own (dbus-run-session), never on the desktop's.
start_accessibility_bus() {
  local launcher
  for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher ""; do
    [[ -x "$launcher" ]] && break
  done
  [[ -n "$launcher" ]] && command -v dbus-send >/dev/null || exit 77
  "$launcher" --launch-immediately >"$work/a11y-bus.log" 2>&1 &
  pids+=($!)
  local ask=(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus)
  for _ in $(seq 100); do "${ask[@]}" org.a11y.Bus.GetAddress >/dev/null 2>&1 && break; sleep 0.1; done
  "${ask[@]}" org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus did not start"
  for switch in IsEnabled ScreenReaderEnabled; do
    "${ask[@]}" org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$switch" variant:boolean:true \
      >/dev/null || fail "the accessibility bus did not take $switch"
  done
}
