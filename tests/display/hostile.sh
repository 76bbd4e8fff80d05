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
  { echo "what the program said:"; tail -n 20 "$work/program.log"; } >&2 || true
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

declare -F "case_$case_name" >/dev/null || fail "no such case: $case_name"
"case_$case_name"
echo "$case_name: as expected"
