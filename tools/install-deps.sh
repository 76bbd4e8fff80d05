#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages one tier of work needs, but only those that are missing.
# Safe to run again and again.
# Usage: tools/install-deps.sh [TIER...], TIER one of
#   run      build and start the program (`make run`); the default
#   package  build the Debian package (`make package`)
#   bench    the benchmarks (`make bench`)
#   test     the whole suite (`make test`, `make test-busy`), which builds the package too
# Every tier includes run.
set -euo pipefail

run=(
  cmake g++ make ninja-build
  qt6-base-dev libgl-dev          # Qt 6 Widgets, Gui, Core and Test, with its OpenGL headers
  libfontconfig-dev               # the font configuration, read on a second thread at start-up
  libxcb-xinput-dev               # keys a screen reader grabbed on X11, kept from the program
  fonts-dejavu-core               # the sans-serif the windows fall back to
  qt6-wayland                     # Qt's Wayland plugin, so a Wayland desktop runs the program natively
  xdg-utils                       # xdg-open, which opens the maker's pages in the default browser
)
package=(
  build-essential dpkg-dev debhelper   # dpkg-buildpackage and its CMake support
  tzdata                          # the unit tests the package build runs: a zone with daylight-saving time
)
bench=(
  hyperfine time linux-perf       # repeated timings, peak memory, processor time
  valgrind                        # instructions counted to the window mapped (callgrind)
  libxcb1-dev                     # the watcher that sees a window mapped
  xvfb xauth openbox xdotool x11-utils   # a private display with a window manager, driven from outside
)
test=(
  "${package[@]}"
  xvfb xauth xdotool xclip x11-utils   # tests on a real (virtual) display
  openbox                         # a light window manager, so windows get focus as on a desktop
  imagemagick                     # screenshots of the windows (import)
  faketime libfaketime            # starts the program under a moved clock (the update reminder)
  desktop-file-utils appstream    # validate the desktop entry and the AppStream metainfo
  file binutils                   # the installed tree and the package: file, readelf
  libsm-dev libice-dev            # a small session manager speaking XSMP
  dbus dbus-x11 at-spi2-core python3-pyatspi   # the accessibility bus, as assistive technology sees it
  orca                            # the desktop's screen reader, its speech logged
  qt6ct python3-pil               # a dark desktop palette, and the contrast measured in its pictures
  weston                          # a Wayland compositor (headless)
  wl-clipboard                    # the Wayland clipboard seen from another program
  stress-ng                       # make test-busy: the display tests with the processors kept busy
  lintian devscripts blhc         # Debian's judges of a package and of its build log
  clang libclang-rt-dev llvm      # fuzz targets: libFuzzer with AddressSanitizer and UBSan
  debootstrap                     # make test-debian13: a Debian 13 root to run the suite in
)

packages=("${run[@]}")
for tier in "${@:-run}"; do
  case "$tier" in
    run) ;;
    package) packages+=("${package[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    test) packages+=("${test[@]}") ;;
    *) echo "install-deps: no tier '$tier' (run, package, bench, test)" >&2; exit 2 ;;
  esac
done

# What to use where a name above is not known: the same thing under an older or other name.
declare -A instead=(
  [libclang-rt-dev]="libclang-rt-NN-dev of your clang (clang --version gives NN)"
  [linux-perf]="linux-tools-common and linux-tools-\$(uname -r) (Ubuntu)"
  [qt6-wayland]="qt6-wayland-dev or your Qt 6's Wayland platform plugin"
  [python3-pyatspi]="python3-gi with gir1.2-atspi-2.0 and pyatspi from your distribution"
)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: this system has no apt. Install these by hand (or your system's equivalents):" >&2
  echo "  ${packages[*]}" >&2
  echo "  (elsewhere: Qt 6.4+ with its Widgets and Test modules, CMake 3.25+, Ninja, a C++20 compiler)" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: everything is already installed."
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-deps: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q

# A name this system's archive does not know stops here, saying what to use instead, before
# apt-get would stop at the first of them.
unknown=0
for p in "${missing[@]}"; do
  apt-cache show --no-all-versions "$p" >/dev/null 2>&1 && continue
  echo "install-deps: this system knows no package '$p'; instead: ${instead[$p]:-its equivalent on your system}" >&2
  unknown=1
done
((unknown == 0)) || exit 1

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
