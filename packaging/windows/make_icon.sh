#!/usr/bin/env bash
# Draws caliber.ico, the icon of caliber.exe, from caliber.svg beside it: one image for each size
# Windows asks for, from 16 to 256 pixels, the largest stored as PNG as Windows Vista and later
# read it. The .ico is committed, so the build needs neither these tools nor the network; run
# this again after changing the drawing.
# Needs Debian's librsvg2-bin (rsvg-convert) and icoutils (icotool).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pngs=$(mktemp -d)
trap 'rm -rf "$pngs"' EXIT

images=()
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" "$here/caliber.svg" --output "$pngs/$size.png"
  if ((size == 256)); then
    images+=(--raw "$pngs/$size.png")
  else
    images+=("$pngs/$size.png")
  fi
done
icotool --create --output "$here/caliber.ico" "${images[@]}"
