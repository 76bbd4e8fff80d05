#!/usr/bin/env bash
# The program started on hostile ground, on a real (virtual) X display, as a user would meet
# it: each case sets up one odd environment for a user of its own, starts the program and
# checks what the user sees (the main window within seconds, the program staying small),
# that what was in the way is left as it was, and that the next start works too.
# Usage: hostile.sh PROGRAM CASE, where CASE names a function case_CASE below.
# Needs Xvfb and xdotool (some cases libfaketime, or root); exits 77 (skipped) without them.
set -euo pipefail
program=$(realpath -s "$1")  # some cases start it from other folders
case_name="$2"
source "$(dirname "$0")/lib.sh"

# --- settings store ---

store_file() { echo "$XDG_CONFIG_HOME/Quenlith/$(basename "$program").conf"; }

store_faketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 2>/dev/null | head -n 1 || true)
store_needs_faketime() { [[ -n "$store_faketime" ]] || exit 77; }

# Starts the program in the background, in the locale store_locale when set; with a first
# argument, its clock shows that local time (libfaketime, "@2026-10-01 10:00:00"). Sets running.
store_locale=""
store_start() {
  local locale=()
  [[ -n "$store_locale" ]] && locale=(env LANG="$store_locale" LC_ALL="$store_locale")
  if [[ -n "${1:-}" ]]; then
    # An AddressSanitizer build insists on coming first among preloaded libraries: let it be.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
      LD_PRELOAD="$store_faketime" FAKETIME="$1" "${locale[@]}" "$program" >>"$work/program.log" 2>&1 &
  else
    "${locale[@]}" "$program" >>"$work/program.log" 2>&1 &
  fi
  running=$!
  pids+=("$running")
  started_at=$(date +%s%N)
}
store_stop() { kill "$running" 2>/dev/null || true; wait "$running" 2>/dev/null || true; }

store_fail() {
  ps -o pid,stat,etime,rss,wchan:20,cmd -p "$running" >&2 || true
  fail "$@"
}

# The first thing the program shows: the main window within seconds, or the update question.
store_expect_first() {  # question|main WHEN
  local seen="nothing"
  for _ in $(seq 200); do
    if ! no_window '^Quenlith$'; then seen=question; break; fi
    if ! no_window '^Quenlith v'; then seen=main; break; fi
    kill -0 "$running" 2>/dev/null || { seen="nothing (the program ended)"; break; }
    sleep 0.1
  done
  [[ "$seen" == "$1" ]] || store_fail "$2: expected the $1 first, saw $seen"
  local ms=$((($(date +%s%N) - started_at) / 1000000))
  ((ms <= 15000)) || store_fail "$2: the $1 took $ms ms"
  echo "$2: the $1 window after $ms ms"
}

# AddressSanitizer keeps shadow memory and a quarantine of freed memory of its own.
store_asan=0
if ldd "$program" 2>/dev/null | grep -q libasan; then store_asan=1; fi

# The program's peak memory so far stays far below what reading without bound takes.
store_expect_small_memory() {
  local peak limit=$((store_asan ? 1024 : 300))
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$running/status")
  ((peak < limit * 1024)) || store_fail "$1: the program took $((peak / 1024)) MiB"
  echo "$1: peak memory $((peak / 1024)) MiB"
}

store_answer_no() {
  local box
  box=$(wait_window '^Quenlith$' 50) || store_fail "no question to answer"
  keys_to "$box" Escape
  wait_window '^Quenlith v' >/dev/null || store_fail "no main window after answering No"
}

# Something in the way of the settings file: each start shows the main window within
# seconds and stays small, and leaves the thing as it was.
store_starts_despite() {  # WHAT, with the thing set up
  local before
  before=$(stat -c '%F %s %t:%T %N' "$(store_file)" "$(store_file).lock" 2>&1 || true)
  for start in "first start" "next start"; do
    store_start
    store_expect_first main "$1, $start"
    store_expect_small_memory "$1, $start"
    store_stop
  done
  [[ "$(stat -c '%F %s %t:%T %N' "$(store_file)" "$(store_file).lock" 2>&1 || true)" == "$before" ]] ||
    fail "$1 was changed: $(ls -la "$(dirname "$(store_file)")")"
}

case_fifo() {
  start_display
  new_user fifo
  mkdir -p "$(dirname "$(store_file)")"
  mkfifo "$(store_file)"
  store_starts_despite "a pipe as the settings file"
}

# A link to an endless device, with the memory capped as a careful user's shell may: a
# reader without bound would fail within a second. AddressSanitizer reserves far more
# address space than any cap allows, so such a build goes by its peak memory alone.
case_devzero() {
  start_display
  new_user devzero
  mkdir -p "$(dirname "$(store_file)")"
  ln -s /dev/zero "$(store_file)"
  ((store_asan)) || ulimit -v $((2 * 1024 * 1024))
  store_starts_despite "a link to /dev/zero as the settings file"
}

# A lock on the settings file that nobody can take over: a folder in its place.
case_settingslock() {
  start_display
  new_user settingslock
  mkdir -p "$(store_file).lock"
  store_starts_despite "a folder as the settings file's lock"
  [[ ! -e "$(store_file)" ]] || fail "the settings file was written past its lock"
}

# Run as root with the settings file a link to a device node: the node stays a node (a
# private one, standing for what /dev/null does, never the system's own).
case_devicenode() {
  (($(id -u) == 0)) || exit 77
  start_display
  new_user devicenode
  mkdir -p "$(dirname "$(store_file)")"
  mknod "$work/null-node" c 1 3 2>/dev/null || exit 77
  ln -s "$work/null-node" "$(store_file)"
  store_starts_despite "a link to a device node as the settings file"
  [[ -c "$work/null-node" ]] || fail "the device node was replaced: $(ls -la "$work/null-node")"
}

# A settings file of 50 MB is not read, nor rewritten whole.
case_hugefile() {
  start_display
  new_user hugefile
  mkdir -p "$(dirname "$(store_file)")"
  { printf '[Settings]\n'; head -c 50M < <(yes 'Filler=words that no program of ours wrote'); } >"$(store_file)"
  local sum
  sum=$(md5sum <"$(store_file)")
  store_starts_despite "a settings file of 50 MB"
  [[ "$(md5sum <"$(store_file)")" == "$sum" ]] || fail "the 50 MB file was rewritten"
}

# The date written under de_DE reads under en_US: by the program itself, and as earlier
# versions wrote it (01.10.2026 10:00:00, scrambled and quoted as Qt quotes it).
case_localechange() {
  store_needs_faketime
  start_display
  new_user localechange
  export TZ=UTC
  store_locale=de_DE.UTF-8
  store_start "@2026-10-01 10:00:00"
  store_expect_first main "first start under de_DE"
  store_stop
  grep -q '^Izwfynts=' "$(store_file)" || fail "the first start noted no date"
  store_locale=en_US.UTF-8
  store_start "@2026-10-15 23:00:00"
  store_expect_first main "under en_US, 14 days on"
  store_stop
  store_start "@2026-10-16 00:30:00"
  store_expect_first question "under en_US, 15 days on"
  store_answer_no
  store_stop

  printf '[Settings]\nIzwfynts="563653757;%%65?55?55"\n' >"$(store_file)"
  store_start "@2026-10-15 23:00:00"
  store_expect_first main "earlier versions' de_DE text under en_US, 14 days on"
  store_stop
  store_start "@2026-10-16 00:30:00"
  store_expect_first question "earlier versions' de_DE text under en_US, 15 days on"
  store_answer_no
  store_stop
  store_start "@2026-10-30 12:00:00"
  store_expect_first main "after the answer, 14 days on"
  store_stop
}

# A time the clock skips when daylight-saving time begins: written under UTC at 02:30 on
# that day, read in Berlin, where 02:30 never came. The question still comes on the 15th day.
case_dstgap() {
  store_needs_faketime
  [[ -e /usr/share/zoneinfo/Europe/Berlin ]] || exit 77
  start_display
  new_user dstgap
  export TZ=UTC
  store_start "@2026-03-29 02:30:00"
  store_expect_first main "first start, 02:30 UTC"
  store_stop
  export TZ=Europe/Berlin
  store_start "@2026-04-12 12:00:00"
  store_expect_first main "in Berlin, 14 days on"
  store_stop
  store_start "@2026-04-13 12:00:00"
  store_expect_first question "in Berlin, 15 days on"
  store_answer_no
  store_stop
}

# A relative XDG_CONFIG_HOME is ignored: starts from two folders share ~/.config's file.
case_relativeconfig() {
  store_needs_faketime
  start_display
  new_user relativeconfig
  mkdir -p "$work/one" "$work/two"
  export XDG_CONFIG_HOME=relative-config TZ=UTC
  cd "$work/one"
  store_start "@2026-10-01 10:00:00"
  store_expect_first main "first start, from one folder"
  store_stop
  [[ -s "$HOME/.config/Quenlith/$(basename "$program").conf" ]] || fail "no settings file in ~/.config"
  cd "$work/two"
  store_start "@2026-10-16 10:00:00"
  store_expect_first question "15 days on, from another folder"
  store_answer_no
  store_stop
  [[ ! -e "$work/one/relative-config" && ! -e "$work/two/relative-config" ]] ||
    fail "settings were kept under the folder the program started in"
}

# Root started with a user's home (sudo -E, or a sudo that keeps HOME), where the user has
# planted links: each start shows the main window, every target keeps its bytes, owner and
# mode, and nothing in the user's home becomes root's.
root_with_users_home() {  # WHAT TARGET...
  local what="$1" target before after
  shift
  before=$(for target in "$@"; do stat -c '%U %a %F' "$target"; md5sum <"$target" 2>/dev/null || ls -A "$target"; done)
  # The user's session bus comes along with the rest of the environment; without one, Qt's
  # D-Bus would have libdbus start a bus of its own and note it in ~/.dbus, as root.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/users-session-bus"
  # Qt turns down the user's runtime folder for root and falls back to one folder shared by
  # every root run; the single-copy lock gets a root folder of this case's own.
  mkdir -m 700 "$work/root-runtime"
  export XDG_RUNTIME_DIR="$work/root-runtime"
  for start in "first start" "next start"; do
    store_start
    store_expect_first main "root, $what, $start"
    store_stop
  done
  after=$(for target in "$@"; do stat -c '%U %a %F' "$target"; md5sum <"$target" 2>/dev/null || ls -A "$target"; done)
  [[ "$after" == "$before" ]] || fail "root changed what $what points at: $before -> $after"
  local roots
  roots=$(find "$HOME" -user root)
  [[ -z "$roots" ]] || fail "root left its own in the user's home: $roots"
}

# A user's link planted where the program looks, as that user would make it.
plant_link() {  # TARGET PATH
  as_user_run mkdir -p "$(dirname "$2")"
  as_user_run ln -s "$1" "$2"
}
as_user_run() { (as_user "$@"); }

# The settings file a link to a root file that only root may read (a stand-in for a system file).
case_root_link_root_file() {
  (( EUID == 0 )) || exit 77
  start_display
  ordinary_user rootfile
  printf 'root ALL=(ALL) ALL\n' >"$work/system-file"
  chmod 440 "$work/system-file"
  plant_link "$work/system-file" "$(store_file)"
  root_with_users_home "a link to a root file" "$work/system-file"
}

# The settings file a link to another user's private file.
case_root_link_other_file() {
  (( EUID == 0 )) || exit 77
  start_display
  ordinary_user otherfile
  printf 'private notes\n' >"$work/other-file"
  chown nobody: "$work/other-file"
  chmod 600 "$work/other-file"
  plant_link "$work/other-file" "$(store_file)"
  root_with_users_home "a link to another user's file" "$work/other-file"
}

# The store's folder a link to a root folder.
case_root_linked_folder() {
  (( EUID == 0 )) || exit 77
  start_display
  ordinary_user linkedfolder
  mkdir -m 755 "$work/root-folder"
  plant_link "$work/root-folder" "$(dirname "$(store_file)")"
  root_with_users_home "the store's folder linked into a root folder" "$work/root-folder"
}

# --- process ---

# Starts the program in the background with the given environment changes (env's own
# arguments); its pid in $quenlith, its output in $work/out.log and $work/err.log.
start_program() {
  env "$@" "$program" >"$work/out.log" 2>"$work/err.log" &
  quenlith=$!
  pids+=("$quenlith")
}

# The main window of a start that was not refused.
main_window() {
  main=$(window_sized "${1:-$main_width}") || fail "no main window of width ${1:-$main_width} appeared"
  no_window '^Quenlith$' || fail "the start was refused as a second copy"
}

# Ends the copy in $quenlith with SIGTERM; it must go with 143 and take its lock along.
end_with_sigterm() {
  kill -TERM "$quenlith"
  wait_exit "$quenlith"
  [[ "$exit_code" == 143 ]] || fail "SIGTERM ended the program with '$exit_code', not 143"
}

# The next start is not kept out: its main window comes, then it is ended again.
next_start_works() {
  start_program "$@"
  main_window
  end_with_sigterm
}

no_lock_left() {  # FOLDER
  [[ ! -e "$1/quenlith.lock" ]] || fail "the program left its lock behind in $1"
}

# An ordinary user made for the case when we are root (and removed afterwards), or else the
# user running the test; as_user runs a command as that user, replacing the shell.
ordinary_user() {
  new_user "$1"
  if (( EUID != 0 )); then
    as_user() { exec "$@"; }
    return
  fi
  command -v useradd >/dev/null && command -v setpriv >/dev/null || exit 77
  user="qh$$$RANDOM"
  useradd --no-create-home --home-dir "$HOME" --shell /bin/sh "$user" >/dev/null 2>&1 || exit 77
  trap 'cleanup; userdel "$user" >/dev/null 2>&1 || true' EXIT
  chmod 711 "$work"
  chown -R "$user:" "$HOME"
  # The build may lie in a folder only root may enter (root's home in CI): the user runs a
  # copy, under the same name.
  mkdir -m 755 "$work/bin"
  install -m 755 "$program" "$work/bin/$(basename "$program")"
  program="$work/bin/$(basename "$program")"
  as_user() { exec setpriv --reuid="$user" --regid="$user" --init-groups -- "$@"; }
}

# Starts the program as the ordinary user under the given umask, with the given environment
# changes; start_read_only under umask 0222 (every file it makes is read-only).
start_with_umask() {  # UMASK ENV...
  local mask="$1"
  shift
  (as_user env "$@" bash -c 'umask "$1"; exec "$0"' "$program" "$mask") >"$work/out.log" 2>"$work/err.log" &
  quenlith=$!
  pids+=("$quenlith")
}
start_read_only() { start_with_umask 0222 "$@"; }

# Under umask 0222 the lock a copy killed outright leaves is read-only; it never keeps the
# next start out. A copy ended by SIGTERM takes its lock along.
case_readonly_stale_lock() {
  start_display
  ordinary_user stale
  start_read_only
  main_window
  local lock="$XDG_RUNTIME_DIR/quenlith.lock"
  [[ "$(stat -c %a "$lock")" == 444 ]] || fail "the lock is not read-only: $(stat -c %a "$lock")"
  { kill -9 "$quenlith"; wait "$quenlith"; } 2>/dev/null || true
  [[ -e "$lock" ]] || fail "the killed copy left no lock: nothing was tested"

  start_read_only
  main_window
  [[ "$(head -n 1 "$lock")" == "$quenlith" ]] || fail "the lock does not name the new copy"
  end_with_sigterm
  no_lock_left "$XDG_RUNTIME_DIR"
  start_read_only
  main_window
  end_with_sigterm
  echo "a read-only lock left by a killed copy was taken over; SIGTERM took the lock along"
}

# A first start under umask 0222 makes the store's folder and keeps the date; a start under
# 022 fifteen days on asks, and keeps the new date: the third start asks nothing.
case_umask_0222() {
  store_needs_faketime
  start_display
  ordinary_user umask
  local clock=(LD_PRELOAD="$store_faketime" FAKETIME= TZ=UTC
               ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  clock[1]="FAKETIME=@2026-10-01 10:00:00"
  start_read_only "${clock[@]}"
  main_window
  end_with_sigterm
  local folder
  folder=$(dirname "$(store_file)")
  [[ "$(stat -c %a "$folder")" == 700 ]] || fail "the store's folder was made $(stat -c %a "$folder"), not 700"
  grep -q '^Izwfynts=' "$(store_file)" 2>/dev/null || fail "the start under umask 0222 kept no date: $(cat "$work/err.log")"
  clock[1]="FAKETIME=@2026-10-16 10:00:00"
  start_with_umask 022 "${clock[@]}"
  box=$(wait_window '^Quenlith$') || fail "no question 15 days on"
  keys_to "$box" Escape
  main_window
  end_with_sigterm
  clock[1]="FAKETIME=@2026-10-17 10:00:00"
  start_with_umask 022 "${clock[@]}"
  main_window
  end_with_sigterm
  [[ ! -s "$work/err.log" ]] || fail "something was said: $(cat "$work/err.log")"
  echo "under umask 0222 the folder was made 700 and the date kept; under 022 the answer was kept"
}

# Another user made the runtime folder Qt would use: the lock goes to the user's cache folder
# and still keeps a second copy out. With no place at all, the program runs and says so.
case_lock_fallback() {
  (( EUID == 0 )) || exit 77  # the runtime folder must belong to somebody else
  start_display
  ordinary_user fallback
  mkdir -m 1777 "$work/tmp"
  mkdir -m 700 "$work/tmp/runtime-$user"  # root's, not the user's
  local unguarded="quenlith: no single-copy lock could be made; another copy may start beside this one"
  start_read_only -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
  local first=$quenlith
  main_window
  [[ -e "$XDG_CACHE_HOME/quenlith.lock" ]] || fail "no lock in the cache folder"
  ! grep -qF "$unguarded" "$work/err.log" || fail "the program said it runs unguarded while its lock is held"

  start_read_only -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
  box=$(wait_window '^Quenlith$') || fail "a second copy was not refused"
  keys_to "$box" Return
  wait_exit "$quenlith"
  [[ "$exit_code" == 0 ]] || fail "the refused copy ended with '$exit_code'"
  quenlith=$first
  end_with_sigterm
  no_lock_left "$XDG_CACHE_HOME"

  chmod 500 "$XDG_CACHE_HOME"
  start_read_only -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
  main_window
  [[ "$(grep -cxF "$unguarded" "$work/err.log")" == 1 ]] || { cat "$work/err.log" >&2; fail "no word that the guard is off"; }
  end_with_sigterm
  echo "with the runtime folder another user's, the lock went to the cache folder; with no place, one line said so"
}

# A signal in the main window, during the pause and on the closing screen ends the program
# at once: no window appears on the way out, the exit code tells the signal, no lock stays.
signal_case() {  # SIGNAL NUMBER
  local signal="$1" number="$2" place log
  command -v xev >/dev/null || exit 77
  start_display
  new_user "signal-$signal"
  for place in main pause closing; do
    # A background job of a script starts with SIGINT ignored, which the program keeps.
    start_program --default-signal="$signal"
    main_window
    case "$place" in
      pause) xdotool mousemove --window "$main" 224 185 click 1; sleep 0.5 ;;
      closing) keys_to "$main" alt+f x
               window_sized $closing_width >/dev/null || fail "leaving showed no closing screen" ;;
    esac
    log="$work/$place-$signal.xev"
    watch_maps "$log"
    kill -"$signal" "$quenlith"
    wait_exit "$quenlith"
    [[ "$exit_code" == $((128 + number)) ]] || fail "SIG$signal ($place) ended the program with '$exit_code'"
    no_window_mapped "$log" || fail "a window appeared while SIG$signal ($place) ended the program"
    no_lock_left "$XDG_RUNTIME_DIR"
  done
  next_start_works
  echo "SIG$signal in the main window, the pause and the closing screen: exit $((128 + number)), nothing shown, no lock left"
}
case_signal_term() { signal_case TERM 15; }
case_signal_int() { signal_case INT 2; }
case_signal_hup() { signal_case HUP 1; }

# Something that is no lock in the single-copy lock's place: each start shows the main window
# within seconds and stays small, says so in one line, and keeps its lock in the cache folder,
# where it still keeps a second copy out; the thing is left as it was.
lock_place_taken() {  # WHAT, with the thing set up
  local lock="$XDG_RUNTIME_DIR/quenlith.lock" before
  local line="quenlith: $lock is not a lock file; it is left as it is and the single-copy lock goes elsewhere"
  before=$(stat -c '%F %s %N' "$lock")
  for start in "first start" "next start"; do
    : >"$work/program.log"
    store_start
    store_expect_first main "$1, $start"
    store_expect_small_memory "$1, $start"
    [[ -e "$XDG_CACHE_HOME/quenlith.lock" ]] || store_fail "$1, $start: no lock in the cache folder"
    start_program
    box=$(wait_window '^Quenlith$') || fail "$1, $start: a second copy was not refused"
    keys_to "$box" Return
    wait_exit "$quenlith"
    [[ "$exit_code" == 0 ]] || fail "$1, $start: the refused copy ended with '$exit_code'"
    store_stop
    [[ "$(cat "$work/program.log")" == "$line" ]] || fail "$1, $start: said '$(cat "$work/program.log")', not '$line'"
  done
  [[ "$(stat -c '%F %s %N' "$lock")" == "$before" ]] || fail "$1 was changed: $(ls -la "$XDG_RUNTIME_DIR")"
}

case_lock_fifo() {
  start_display
  new_user lockfifo
  mkfifo "$XDG_RUNTIME_DIR/quenlith.lock"
  lock_place_taken "a pipe as the single-copy lock"
}

case_lock_devzero() {
  start_display
  new_user lockdevzero
  ln -s /dev/zero "$XDG_RUNTIME_DIR/quenlith.lock"
  ((store_asan)) || ulimit -v $((2 * 1024 * 1024))
  lock_place_taken "a link to /dev/zero as the single-copy lock"
}

# A second copy started while the first shows its closing screen, which stays on top of every
# window: the refusal opens above it, stacked highest by the window manager's own account,
# and goes with Return; the closing screen stays.
case_refusal_above_closing() {
  command -v xprop >/dev/null && command -v import >/dev/null || exit 77
  start_display
  window_manager_runs || exit 77
  new_user refusal
  start_program
  local first=$quenlith
  main_window
  keys_to "$main" alt+f x
  closing=$(window_sized $closing_width) || fail "leaving showed no closing screen"
  start_program
  box=$(wait_window '^Quenlith$') || fail "a second copy was not refused"
  local stacking="" box_at closing_at
  for _ in $(seq 100); do
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    box_at=$(tr ' ' '\n' <<<"$stacking" | grep -nx "$(printf '0x%x' "$box")" | cut -d: -f1 || true)
    closing_at=$(tr ' ' '\n' <<<"$stacking" | grep -nx "$(printf '0x%x' "$closing")" | cut -d: -f1 || true)
    [[ -n "$box_at" && -n "$closing_at" ]] && ((box_at > closing_at)) && break
    sleep 0.1
  done
  [[ -n "$box_at" && -n "$closing_at" ]] && ((box_at > closing_at)) ||
    fail "the refusal lies under the closing screen: stacking $stacking, box $box, closing screen $closing"
  xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the refusal does not stay on top"
  # A picture of the screen, kept where the test is told to keep pictures.
  [[ -z "${QUENLITH_TEST_SHOTS:-}" ]] || import -window root "$QUENLITH_TEST_SHOTS/refusal-above-closing.png"
  keys_to "$box" Return
  wait_exit "$quenlith"
  [[ "$exit_code" == 0 ]] || fail "the refused copy ended with '$exit_code'"
  window_sized $closing_width 5 >/dev/null || fail "the closing screen went with the refusal"
  quenlith=$first
  end_with_sigterm
  echo "the refusal opened above the closing screen and went with Return"
}

# A write of the settings that fails says so once on standard error, naming the store's folder
# and why; the program starts as ever, and a date stored before is kept. Each kind of failure
# on a file system of its own, in a mount namespace of this case's own (root only).
settings_said_once() {  # WHY WHAT [FAKETIME]: one start, its one line
  local line
  if [[ -n "${3:-}" ]]; then
    start_program LD_PRELOAD="$store_faketime" FAKETIME="$3" TZ=UTC \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    box=$(wait_window '^Quenlith$') || fail "$2: no question 15 days on"
    keys_to "$box" Escape
  else
    start_program
  fi
  main_window
  end_with_sigterm
  line="quenlith: the settings folder $XDG_CONFIG_HOME/Quenlith $1; the date of the last update reminder is not kept"
  [[ "$(cat "$work/err.log")" == "$line" ]] || fail "$2: said '$(cat "$work/err.log")', not '$line'"
  echo "$2: said once"
}

case_settings_write_failures() {
  (( EUID == 0 )) && command -v unshare >/dev/null || exit 77
  unshare --mount --propagation private true 2>/dev/null || exit 77  # a container may forbid it
  store_needs_faketime
  if [[ -z "${QUENLITH_TEST_OWN_MOUNTS:-}" ]]; then
    QUENLITH_TEST_OWN_MOUNTS=1 unshare --mount --propagation private bash "$0" "$program" "$case_name"
    exit
  fi
  start_display
  local place="$work/mounted" sum
  mkdir "$place"
  new_user full
  mount -t tmpfs -o size=64k tmpfs "$place" || exit 77
  export XDG_CONFIG_HOME="$place/config"
  head -c 1M /dev/zero >"$place/filler" 2>/dev/null || true
  settings_said_once "is on a file system that is full" "a full file system, no folder yet"
  umount "$place"

  new_user inodes
  mount -t tmpfs -o size=1m,nr_inodes=16 tmpfs "$place" || exit 77
  export XDG_CONFIG_HOME="$place/config"
  mkdir -p "$XDG_CONFIG_HOME/Quenlith"
  for n in $(seq 100); do { : >"$place/file-$n"; } 2>/dev/null || break; done
  settings_said_once "is on a file system that has no free inodes" "no free inodes"
  umount "$place"

  new_user readonly
  mount -t tmpfs -o size=1m tmpfs "$place" || exit 77
  export XDG_CONFIG_HOME="$place/config"
  start_program LD_PRELOAD="$store_faketime" FAKETIME="@2026-10-01 10:00:00" TZ=UTC \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  main_window
  end_with_sigterm
  sum=$(md5sum <"$(store_file)")
  mount -o remount,ro "$place"
  settings_said_once "is on a file system that is mounted read-only" "a read-only remount, a date stored" "@2026-10-16 10:00:00"
  [[ "$(md5sum <"$(store_file)")" == "$sum" ]] || fail "the stored date was lost"
  umount "$place"

  new_user longpath
  export XDG_CONFIG_HOME="$work/long"
  while (( ${#XDG_CONFIG_HOME} < 4075 )); do XDG_CONFIG_HOME+="/$(printf 'd%.0s' $(seq 200))"; done
  XDG_CONFIG_HOME="${XDG_CONFIG_HOME:0:4074}e"  # 4075 characters, never ending in a slash
  mkdir -p "$XDG_CONFIG_HOME"
  settings_said_once "has a path too long to write in" "a settings folder of 4075 characters"

  new_user bytes
  export HOME="$work/home-"$'\xff\xfe'
  mkdir -p "$HOME"
  unset XDG_CONFIG_HOME
  start_program
  main_window
  end_with_sigterm
  grep -qx "quenlith: the settings folder .*/.config/Quenlith has a name that is not text in this locale; the date of the last update reminder is not kept" \
    "$work/err.log" && [[ "$(wc -l <"$work/err.log")" == 1 ]] || fail "a home of bytes that are no text: said '$(cat "$work/err.log")'"
  echo "a home of bytes that are no text: said once"
}

# A display of 8 bits a pixel, which Qt cannot paint on: one line and exit code 1, no lock
# left; at 16 bits the program draws and reads as ever.
case_display_8bit() {
  start_display 1280x800x8
  new_user eightbit
  local code=0
  timeout 60 "$program" >"$work/out.log" 2>"$work/err.log" || code=$?
  [[ "$code" == 1 ]] || fail "on an 8-bit display the program ended with $code, not 1"
  local want="quenlith: the display has 8 bits a pixel; the program needs at least 16"
  [[ "$(cat "$work/err.log")" == "$want" ]] || fail "the line was '$(cat "$work/err.log")', not '$want'"
  no_lock_left "$XDG_RUNTIME_DIR"
  echo "on an 8-bit display: exit 1 and one line"
}

case_display_16bit() {
  start_display 1280x800x16
  new_user sixteenbit
  start_program
  main_window
  xdotool mousemove --window "$main" 224 185 click 1
  window_sized $reading_width >/dev/null || fail "on a 16-bit display no reading came"
  end_with_sigterm
  echo "on a 16-bit display the picture's click brought the reading"
}

# The Wayland compositor ends under the program: it ends too, with exit code 1, and takes its
# lock along, as it does when the X server ends.
case_compositor_end() {
  command -v weston >/dev/null && command -v qtpaths6 >/dev/null || exit 77
  compgen -G "$(qtpaths6 --plugin-dir)/platforms/libqwayland-*.so" >/dev/null || exit 77
  new_user compositorend
  local weston
  start_weston() {
    export WAYLAND_DISPLAY="quenlith-test-$$-$1"
    weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --idle-time=0 \
      >"$work/weston-$1.log" 2>&1 &
    weston=$!
    pids+=("$weston")
    wait_until 300 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "Weston did not start"
  }
  # The Wayland library's own protocol log tells when the main window is up.
  window_titled() { grep -qE 'set_title\("Quenlith v[0-9]+\.[0-9]+"\)' "$work/err.log"; }
  start_weston 1
  start_program QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
  wait_until 300 window_titled || fail "no main window on Wayland"
  [[ -e "$XDG_RUNTIME_DIR/quenlith.lock" ]] || fail "no lock was taken"
  kill "$weston"
  wait_exit "$quenlith"
  # Qt's Wayland plugin ends the process itself: _exit(1) in Qt 6.4, exit(-1) in Qt 6.8.
  [[ "$exit_code" == 1 || "$exit_code" == 255 ]] ||
    fail "with the compositor gone the program ended with '$exit_code', not Qt's 1 (6.4) or 255 (6.8)"
  no_lock_left "$XDG_RUNTIME_DIR"
  start_weston 2
  start_program QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
  wait_until 300 window_titled || fail "no main window on the next compositor"
  end_with_sigterm
  echo "the compositor's end: exit $exit_code, no lock left; the next start works"
}

# Limits a start cannot live with, set by the user's shell: one line and exit code 1 within
# seconds, no window, no lock left; a start without them works. No thread to be had is only
# seen by an ordinary user (the limit on processes does not hold for root).
case_start_limits() {
  start_display
  ordinary_user limits
  local limit want
  local -a limits=("-n 8" "-u 1")
  ((store_asan)) || limits+=("-v 102400")
  for limit in "${limits[@]}"; do
    case "$limit" in
      "-n 8") want="quenlith: the limit on open files is 8; the program needs 16" ;;
      "-u 1") want="quenlith: no thread could be started (the limit on processes is 1); the program needs 4 at once" ;;
      *) want="quenlith: the limit on address space is 100 MiB; the program needs 256 MiB" ;;
    esac
    # LeakSanitizer's check at the end needs a thread of its own, which -u 1 leaves none for.
    (as_user env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=$([[ "$limit" == "-u 1" ]] && echo 0 || echo 1)" \
       bash -c "ulimit $limit && exec \"\$0\"" "$program") >"$work/out.log" 2>"$work/err.log" &
    quenlith=$!
    pids+=("$quenlith")
    wait_exit "$quenlith"
    [[ "$exit_code" == 1 ]] || fail "under ulimit $limit the program ended with '$exit_code', not 1"
    [[ "$(cat "$work/err.log")" == "$want" ]] || fail "under ulimit $limit it said '$(cat "$work/err.log")', not '$want'"
    no_lock_left "$XDG_RUNTIME_DIR"
    no_window "$program_windows" || fail "under ulimit $limit a window appeared"
    echo "ulimit $limit: exit 1 and one line"
  done
  (as_user "$program") >"$work/out.log" 2>"$work/err.log" &
  quenlith=$!
  pids+=("$quenlith")
  main_window
  end_with_sigterm
}

# Started with its error stream closed: a link opens the page, and the program goes on.
case_closed_stderr() {
  start_display
  new_user closedstderr
  "$program" >"$work/out.log" 2>&- &
  quenlith=$!
  pids+=("$quenlith")
  main_window
  keys_to "$main" alt+h o
  for _ in $(seq 100); do [[ -s "$opened" ]] && break; sleep 0.1; done
  grep -q '/quenlith/quenlith-help.html' "$opened" || fail "the help page was not opened: $(cat "$opened")"
  # A second page opened is the sign that the program went on past the first.
  keys_to "$main" alt+h v
  for _ in $(seq 100); do (( $(grep -c . "$opened") >= 2 )) && break; sleep 0.1; done
  kill -0 "$quenlith" 2>/dev/null || { wait_exit "$quenlith"; fail "the program ended ($exit_code) after opening the page"; }
  window_sized $main_width 5 >/dev/null || fail "the main window went away"
  end_with_sigterm
  echo "with standard error closed, the help page opened and the program went on"
}

# The settings file swapped with a pipe over and over while copies start: a copy caught
# opening the pipe still ends on SIGTERM, with its lock, within seconds.
case_fifo_sigterm() {
  start_display
  new_user fifosigterm
  local folder
  folder=$(dirname "$(store_file)")
  mkdir -p "$folder"
  (
    cd "$folder"
    while :; do
      printf '[Settings]\n' >file.new && mv -f file.new "$(basename "$(store_file)")"
      rm -f pipe.new && mkfifo pipe.new && mv -f pipe.new "$(basename "$(store_file)")"
    done
  ) &
  pids+=($!)
  local hung=0 start
  for start in $(seq 25); do
    start_program
    window_sized $main_width 40 >/dev/null || hung=$((hung + 1))
    end_with_sigterm
    no_lock_left "$XDG_RUNTIME_DIR"
    ((hung < 2)) || break
  done
  echo "$start starts with the file swapped; $hung caught on the pipe, each ended by SIGTERM with its lock"
}

# Processor time the program has used so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$quenlith/stat"; }

# A megabyte without a space pasted into the hidden message box and into the name: the
# program is idle again within seconds and sends the boxes' limits.
case_paste_1mb() {
  command -v xclip >/dev/null || exit 77
  start_display
  new_user paste
  start_program
  main_window
  keys_to "$main" alt+f x
  closing=$(window_sized $closing_width) || fail "leaving showed no closing screen"
  # From Exit along the Tab order: the home-site button, then the form.
  keys_to "$closing" Tab Tab
  xdotool type --delay 40 Ann
  xdotool key --delay 60 Tab Tab
  xdotool type --delay 40 ann@a.org
  xdotool key Tab
  xdotool type --delay 40 bo@b.org
  xdotool key Tab
  xdotool type --delay 40 Bo
  xdotool key Tab  # the message box, below the frame's visible part
  head -c 1048576 /dev/zero | tr '\0' x >"$work/megabyte"
  xclip -quiet -selection clipboard -i "$work/megabyte" >/dev/null 2>&1 &
  pids+=($!)
  clipboard_starts_with_x() { [[ "$(xclip -selection clipboard -o 2>/dev/null | head -c 1)" == x ]]; }
  wait_until 300 clipboard_starts_with_x || fail "the megabyte did not reach the clipboard"
  local before pasted=$SECONDS idle=""
  xdotool key ctrl+a ctrl+v
  before=$(cpu_ticks)
  for _ in $(seq 30); do
    sleep 1
    local now
    now=$(cpu_ticks)
    (( now - before <= 10 )) && { idle=$(( SECONDS - pasted )); break; }
    before=$now
  done
  [[ -n "$idle" ]] || fail "the program was still busy 30 seconds after the paste"
  (( idle <= 10 )) || fail "the program was busy for $idle seconds after the paste"
  xdotool key --delay 60 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a ctrl+v Tab space
  for _ in $(seq 100); do [[ -s "$opened" ]] && break; sleep 0.1; done
  [[ -s "$opened" ]] || fail "the referral did not reach the browser after the pastes"
  local query taf1 taf3
  query=$(tail -n 1 "$opened")
  taf1=$(sed -n 's/.*[?&]taf1=\([^&]*\).*/\1/p' <<<"$query")
  taf3=$(sed -n 's/.*[?&]taf3=\([^&]*\).*/\1/p' <<<"$query")
  [[ "$taf1" =~ ^x{100}$ ]] || fail "the name box did not hold 100 characters of the paste: ${#taf1}"
  [[ "$taf3" =~ ^x{3000}$ ]] || fail "the message box did not hold 3000 characters of the paste: ${#taf3}"
  end_with_sigterm
  next_start_works
  echo "a 1 MB paste left the program idle within $idle s; the boxes kept 100 and 3000 characters"
}

# No browser at all (no xdg-open, nothing Qt knows): a link says so in a box that names the
# address, which can be selected and copied; nothing reaches standard error.
case_no_browser() {
  command -v xclip >/dev/null || exit 77
  start_display
  new_user browserless
  mkdir "$work/empty-path"
  start_program -u BROWSER -u DEFAULT_BROWSER PATH="$work/empty-path"
  main_window
  keys_to "$main" alt+h o
  box=$(wait_window '^Quenlith$') || fail "a link with no browser showed no message box"
  # The address is selectable: a triple click on its line (the last above OK) takes the line,
  # Ctrl+C copies it.
  sleep 0.3
  xdotool mousemove --window "$box" 150 44 click --repeat 3 --delay 80 1
  keys_to "$box" ctrl+c
  local copied=""
  for _ in $(seq 100); do
    copied=$(xclip -selection clipboard -o 2>/dev/null || true)
    [[ "$copied" == *"/quenlith/quenlith-help.html"* ]] && break
    sleep 0.1
  done
  [[ "$copied" == *"/quenlith/quenlith-help.html"* ]] || fail "the box's text could not be copied with the address: '$copied'"
  keys_to "$box" Return
  for _ in $(seq 300); do no_window '^Quenlith$' && break; sleep 0.1; done
  no_window '^Quenlith$' || fail "the box did not go with Return"
  window_sized $main_width 5 >/dev/null || fail "the main window went away"
  ! grep -q "quenlith-help" "$work/err.log" || fail "the address was written to standard error: $(cat "$work/err.log")"
  end_with_sigterm
  next_start_works -u BROWSER PATH="$work/empty-path"
  echo "with no browser, the link showed a box whose text copied with the address; nothing on standard error"
}

# No display: exit code 1 and one line naming the display, no abort; then with a display the
# next start works.
case_no_display() {
  new_user nodisplay
  local free=3000
  while [[ -e "/tmp/.X11-unix/X$free" ]]; do free=$((free + 1)); done
  for display in ":$free" ""; do
    local code=0
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" >"$work/out.log" 2>"$work/err.log" || code=$?
    [[ "$code" == 1 ]] || fail "with no display '$display' the program ended with $code, not 1"
    [[ "$(wc -l <"$work/err.log")" == 1 ]] || fail "not one line on standard error: $(cat "$work/err.log")"
    local want="quenlith: cannot open display ${display:-(none is set)}"
    [[ "$(cat "$work/err.log")" == "$want" ]] || fail "the line was '$(cat "$work/err.log")', not '$want'"
    [[ ! -s "$work/out.log" ]] || fail "something went to standard output"
    no_lock_left "$XDG_RUNTIME_DIR"
  done
  start_display
  next_start_works
  echo "with no display: exit 1 and one line naming it; with a display the next start works"
}

# At scale 2 on a 1280 x 800 screen the reading window is larger than the screen: its frame
# starts on the screen, so that its title bar is there to be grabbed.
case_scale2_window() {
  command -v xwininfo >/dev/null && command -v xprop >/dev/null || exit 77
  start_display
  new_user scale2
  start_program QT_SCALE_FACTOR=2
  main_window $((main_width * 2))
  xdotool mousemove --window "$main" $((224 * 2)) $((185 * 2)) click 1
  reading=$(window_sized $((reading_width * 2))) || fail "no reading window appeared"
  local x y extents left top placed=""
  for _ in $(seq 300); do
    sleep 0.1
    extents=$(xprop -id "$reading" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [[ -n "$extents" ]] || continue
    IFS=, read -r left _ top _ <<<"$extents"
    read -r x y < <(xwininfo -id "$reading" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
    placed="$((x - left)),$((y - top))"
    (( x - left >= 0 && y - top >= 0 )) && break
  done
  [[ -n "$placed" ]] || fail "the reading window was never framed"
  IFS=, read -r x y <<<"$placed"
  (( x >= 0 && y >= 0 )) || fail "the reading window's frame starts at ($placed), off the screen"
  end_with_sigterm
  start_program QT_SCALE_FACTOR=2
  main_window $((main_width * 2))
  end_with_sigterm
  echo "at scale 2 the reading window's frame starts at ($placed), on the screen"
}

declare -F "case_$case_name" >/dev/null || fail "no such case: $case_name"
"case_$case_name"
echo "$case_name: as expected"
