#!/usr/bin/env bash
# The benchmarks behind `make bench`. Measures a release build on a private virtual display
# with a light window manager and prints a table (Markdown, ready for the README):
#   - start-up to the first window on screen, timed from outside (mapwatch sees the X server
#     map the window; hyperfine repeats the runs), against a minimal Qt Widgets program with
#     the same window size and menu bar;
#   - instructions to the window mapped, counted by callgrind and dumped at the map, against
#     the same minimal program: the figure to decide by on a busy machine, as it does not
#     vary with the load;
#   - peak memory of that start, from /usr/bin/time -v, and its processor time, from perf stat
#     (all threads), against the same minimal program;
#   - processor time of the 3-second "Please Wait" pause (bench_windows);
#   - memory after 10 and after 1,000 readings with Back, driven through the libraries
#     (bench_cycles), offscreen and on the display;
#   - the real program on the display, driven with xdotool (picture, wait, Alt+B).
# Every figure is a median of repeated runs made here, side by side, in this one run.
#
# Usage: tools/bench/run.sh [BUILD_DIR]        (build-release by default)
# Needs: hyperfine, time, linux-perf, valgrind, xvfb, openbox, xdotool, x11-utils.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$top/build-release}" && pwd)"
program="$build/quenlith"
minimal="$build/tools/bench/minimal_window"
mapwatch="$build/tools/bench/mapwatch"

startup_rounds=8 startup_runs_per_round=5   # 40 start-ups of each, alternating in rounds
memory_runs=20
callgrind_runs=3
pauses=5
cycle_runs=3 cycles=1000
display_readings=40

for tool in hyperfine /usr/bin/time perf valgrind callgrind_control Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (apt-get install hyperfine time linux-perf valgrind xvfb openbox xdotool x11-utils)" >&2; exit 1; }
done
for built in "$program" "$minimal" "$mapwatch" "$build/tools/bench/bench_windows" "$build/tools/bench/bench_cycles"; do
  [[ -x "$built" ]] || { echo "bench: $built is not built" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
log="$build/bench.log"
: >"$log"

# A private user: the settings store, the lock and the caches start empty in a folder of our own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_STYLE_OVERRIDE

# A virtual display on a free number, and a window manager on it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

echo "bench: measuring $program on display $DISPLAY (a few minutes; details in $log)" >&2

# Start-up, to the window mapped. hyperfine repeats each program; the rounds alternate them
# so that a busy moment of the machine falls on both alike. Before each start the runtime
# folder is emptied, as a program that ended normally leaves it: the ended runs were killed
# and would leave a stale lock for the next start to clear away.
fresh_runtime="find $XDG_RUNTIME_DIR -mindepth 1 -delete"
for _ in 1 2 3; do  # warm-up, not recorded: disk caches and the font cache
  for binary in "$program" "$minimal"; do $fresh_runtime; "$mapwatch" "$binary" >/dev/null 2>>"$log" || true; done
done
for round in $(seq "$startup_rounds"); do
  # A run that shows no window is reported in the log and left out (-i), not fatal.
  hyperfine -N -i --show-output --runs "$startup_runs_per_round" --prepare "$fresh_runtime" \
    -n quenlith "$mapwatch --record $work/map-quenlith $program" \
    -n minimal "$mapwatch --record $work/map-minimal $minimal" >>"$log" 2>&1
done
start_runs_quenlith=$(wc -l <"$work/map-quenlith")
start_runs_minimal=$(wc -l <"$work/map-minimal")
start_runs="median of $start_runs_quenlith"
[[ $start_runs_quenlith == "$start_runs_minimal" ]] || start_runs+=" and $start_runs_minimal"
start_quenlith=$(median <"$work/map-quenlith")
start_minimal=$(median <"$work/map-minimal")

# Runs COMMAND NAME BINARY for each program in turn, RUNS times over, each start from an
# empty runtime folder.
alternating() {  # RUNS COMMAND...
  local runs=$1 name binary
  shift
  for _ in $(seq "$runs"); do
    for name in quenlith minimal; do
      [[ $name == quenlith ]] && binary=$program || binary=$minimal
      $fresh_runtime
      "$@" "$name" "$binary"
    done
  done
}

# Peak memory and processor time of a start: the window mapped and painted, then the
# program is ended. The processor time is perf's task clock, summed over the program's
# threads to the microsecond (time -v rounds each of user and system time to 10 ms).
measure_start() {  # NAME BINARY
  "$mapwatch" --settle 500 /usr/bin/time -v "$2" >/dev/null 2>"$work/time.txt" || true
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt" >>"$work/peak-$1"
  $fresh_runtime
  "$mapwatch" --settle 500 perf stat -x, -e task-clock -o "$work/cpu.txt" "$2" >/dev/null 2>>"$log" || true
  awk -F, '$3 == "task-clock" {printf "%.4f\n", $1 / 1000}' "$work/cpu.txt" >>"$work/cpu-$1"
}
alternating "$memory_runs" measure_start
peak_quenlith=$(median <"$work/peak-quenlith")
peak_minimal=$(median <"$work/peak-minimal")
cpu_quenlith=$(median <"$work/cpu-quenlith")
cpu_minimal=$(median <"$work/cpu-minimal")

# Instructions to the window mapped: callgrind counts, and mapwatch has it dump the count the
# moment the window is mapped, before anything is painted or ended.
count_instructions() {  # NAME BINARY
  rm -f "$work"/callgrind.*
  "$mapwatch" --timeout 120 --at-map "callgrind_control -d" \
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.%p" "$2" >>"$log" 2>&1 || true
  local dump
  dump=$(ls "$work"/callgrind.*.1 2>/dev/null | head -n 1)
  [[ -n $dump ]] && sed -n 's/^summary: //p' "$dump" >>"$work/instructions-$1"
  return 0
}
alternating "$callgrind_runs" count_instructions
instructions_quenlith=$(median <"$work/instructions-quenlith")
instructions_minimal=$(median <"$work/instructions-minimal")
millions() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }

# Processor time of the pause, with the main window on the display.
"$build/tools/bench/bench_windows" "$pauses" >"$work/pause.txt" 2>>"$log"
cat "$work/pause.txt" >>"$log"
pause=$(sed -n 's/^median processor time of a pause: \([0-9.e-]*\) s$/\1/p' "$work/pause.txt")

# Memory after many readings, through the libraries: anonymous memory after 10 and after all.
cycle_growth() {  # platform -> lines "after10 afterAll" per run
  for _ in $(seq "$cycle_runs"); do
    QT_QPA_PLATFORM=$1 "$build/tools/bench/bench_cycles" "$cycles" >"$work/cycles.txt" \
      2> >(grep -v 'does not support raise' >>"$log")  # offscreen says so at every reading
    cat "$work/cycles.txt" >>"$log"
    awk -v last="$cycles" '/^after 10 readings/ {a = $5} $0 ~ "^after " last " readings" {b = $5} END {print a, b}' "$work/cycles.txt"
  done
}
cycle_growth offscreen >"$work/cycles-offscreen"
cycle_growth xcb >"$work/cycles-xcb"
cycles_row() {  # file -> "after-10 → after-all (+growth)" in MiB, medians
  local first last
  first=$(awk '{print $1}' "$1" | median)
  last=$(awk '{print $2}' "$1" | median)
  echo "$(mib "$first") → $(mib "$last") (+$(mib "$(awk -v a="$first" -v b="$last" 'BEGIN {print b - a}')"))"
}

# The real program on the display, driven as a person would: picture, wait, Alt+B.
window_of_width() {  # pid width -> the visible window of the program with that client width
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --pid "$1" --name Quenlith 2>/dev/null); do
      WIDTH=
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"  # the window may be gone meanwhile
      [[ "$WIDTH" == "$2" ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
anon_kib() { awk '/^RssAnon:/ {print $2}' "/proc/$1/status"; }
$fresh_runtime
"$program" >/dev/null 2>&1 &
quenlith=$!
pids+=("$quenlith")
main_width=438 reading_width=680
for reading in $(seq "$display_readings"); do
  main=$(window_of_width "$quenlith" "$main_width") || { echo "bench: the main window did not show" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2 + 10)) click 1
  shown=$(window_of_width "$quenlith" "$reading_width") || { echo "bench: reading $reading did not show" >&2; exit 1; }
  sleep 0.3
  echo "$reading $(anon_kib "$quenlith")" >>"$work/display-anon"
  xdotool windowactivate --sync "$shown" key alt+b
done
kill "$quenlith"
cat "$work/display-anon" >>"$log"
display_first=$(awk 'NR == 1 {print $2}' "$work/display-anon")
display_last=$(awk 'END {print $2}' "$work/display-anon")

qt=$(qtpaths6 --qt-version 2>/dev/null || echo 6)
cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
cat <<EOF

Measured $(date +%Y-%m-%d) with \`make bench\` (Qt $qt, Xvfb with Openbox, $cpu, $(nproc) cores).

| benchmark | Quenlith | minimal Qt program | ratio | goal |
|---|---|---|---|---|
| start-up to the window mapped, ms ($start_runs) | $(printf "%.1f" "$start_quenlith") | $(printf "%.1f" "$start_minimal") | $(ratio "$start_quenlith" "$start_minimal") | ratio ≤ 1.05 |
| instructions to the window mapped, millions (callgrind, median of $callgrind_runs) | $(millions "$instructions_quenlith") | $(millions "$instructions_minimal") | $(ratio "$instructions_quenlith" "$instructions_minimal") | ratio ≤ 1.10 |
| processor time of a start, all threads, ms (median of $memory_runs) | $(awk -v s="$cpu_quenlith" 'BEGIN {printf "%.1f", s * 1000}') | $(awk -v s="$cpu_minimal" 'BEGIN {printf "%.1f", s * 1000}') | $(ratio "$cpu_quenlith" "$cpu_minimal") | |
| peak memory of that start, MiB (median of $memory_runs) | $(mib "$peak_quenlith") | $(mib "$peak_minimal") | $(ratio "$peak_quenlith" "$peak_minimal") | ratio ≤ 1.15 |
| processor time of the 3-second pause, s (median of $pauses) | $(awk -v s="$pause" 'BEGIN {printf "%.3f", s}') | | | ≤ 0.05 s |
| anonymous memory after 10 → $cycles readings, offscreen, MiB (median of $cycle_runs) | $(cycles_row "$work/cycles-offscreen") | | | growth < 2 MiB |
| anonymous memory after 10 → $cycles readings, on the display, MiB (median of $cycle_runs) | $(cycles_row "$work/cycles-xcb") | | | growth < 2 MiB |
| real program on the display, anonymous memory after reading 1 → $display_readings, MiB | $(mib "$display_first") → $(mib "$display_last") (+$(mib $((display_last - display_first)))) | | | |
EOF
