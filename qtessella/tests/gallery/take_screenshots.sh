#!/usr/bin/env bash
# Takes one screenshot per visual family of the widget library under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
build=${1:?build dir}
out=${2:?output dir}
gallery="$build/qtessella/tests/gallery/qtessella_gallery"
mkdir -p "$out"
display=:97
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor $xvfb 2>/dev/null || true' EXIT
# Pop-up families are separate windows beside their host: those take the whole screen.
families=${FAMILIES:-"buttons label spinner progress checkbox shadowwindow dialog frame messagebox progressbox inputs tabs table web combo menu"}
for family in $families; do
  QT_QPA_PLATFORM=xcb "$gallery" "$family" &
  app=$!
  window=$(timeout 20 xdotool search --sync --name "qtessella gallery: $family" | head -1)
  sleep 1
  case $family in
    combo | menu) sleep 2; import -window root -crop 640x480+0+0 "$out/$family.png" ;;
    web) sleep 3; import -window "$window" "$out/$family.png" ;;
    *) import -window "$window" "$out/$family.png" ;;
  esac
  kill "$app"
  wait "$app" 2>/dev/null || true
  echo "$out/$family.png"
done
