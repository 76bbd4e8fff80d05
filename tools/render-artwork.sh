#!/usr/bin/env bash
# Renders Quenlith's artwork from the hand-written SVG sources in assets/src/.
#
#   assets/invite.png, assets/invite@2x.png            invitation picture (transparent PNG)
#                                                      (invite.png and the icon up to 64 stored uncompressed)
#   assets/readings/readingN.jpg, readingN@2x.jpg      the eight reading pictures (JPEG, quality 92)
#   assets/icon/quenlith.svg, quenlith-SIZE.png        program icon, scalable and in fixed sizes
#
# Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert (Debian: imagemagick).
# Usage: tools/render-artwork.sh   (from any folder)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$(cd "$here/../assets" && pwd)"
src="$assets/src"

for tool in rsvg-convert convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "render-artwork: '$tool' not found (install librsvg2-bin and imagemagick)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# svg_png SVG WIDTH HEIGHT OUT: transparent PNG at exactly WIDTH x HEIGHT.
svg_png() {
    rsvg-convert --width "$2" --height "$3" --format png --output "$4" "$1"
}

# svg_png_stored SVG WIDTH HEIGHT OUT: the same PNG stored without compression or extra chunks,
# for the pictures decoded before the main window first shows: reading them is then little
# more than a copy.
svg_png_stored() {
    local tmp="$work/$(basename "$4")"
    svg_png "$1" "$2" "$3" "$tmp"
    convert "$tmp" -define png:compression-level=0 -define png:compression-filter=0 \
        -define png:exclude-chunk=all PNG32:"$4"
}

# svg_jpg SVG WIDTH HEIGHT OUT: opaque JPEG on black, quality 92, no metadata.
svg_jpg() {
    local tmp="$work/$(basename "$4").png"
    svg_png "$1" "$2" "$3" "$tmp"
    convert "$tmp" -background black -alpha remove -alpha off -strip \
        -sampling-factor 4:2:0 -quality 92 "$4"
}

mkdir -p "$assets/readings" "$assets/icon"

# Invitation picture.
svg_png_stored "$src/invite.svg" 124 107 "$assets/invite.png"
svg_png "$src/invite.svg" 248 214 "$assets/invite@2x.png"

# Reading pictures.
for n in 1 2 3 4 5 6 7 8; do
    svg_jpg "$src/reading$n.svg" 125 150 "$assets/readings/reading$n.jpg"
    svg_jpg "$src/reading$n.svg" 250 300 "$assets/readings/reading$n@2x.jpg"
done

# Program icon.
cp "$src/icon.svg" "$assets/icon/quenlith.svg"
for size in 16 24 32 48 64; do  # the window icon's sizes (ui/widgets/pictures.h)
    svg_png_stored "$src/icon.svg" "$size" "$size" "$assets/icon/quenlith-$size.png"
done
for size in 128 256; do  # for the desktop's launchers only
    svg_png "$src/icon.svg" "$size" "$size" "$assets/icon/quenlith-$size.png"
done

echo "render-artwork: done"
