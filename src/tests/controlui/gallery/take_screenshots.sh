#!/usr/bin/env bash
# Takes one screenshot per family of the program's controls under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
build=${1:?build dir}
out=${2:?output dir}
gallery="$build/src/tests/controlui/gallery/controlui_gallery"
mkdir -p "$out"
display=:96
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor $xvfb 2>/dev/null || true' EXIT
for family in buttons cards overlays area tip menu banner audio; do
  QT_QPA_PLATFORM=xcb "$gallery" "$family" &
  app=$!
  window=$(timeout 20 xdotool search --sync --name "controlui gallery: $family" | head -1)
  sleep 1.5
  if [ "$family" = overlays ]; then
    import -window root -crop 900x500+0+0 "$out/$family.png"
  else
    import -window "$window" "$out/$family.png"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
  echo "$out/$family.png"
done
