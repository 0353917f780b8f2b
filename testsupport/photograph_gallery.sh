#!/usr/bin/env bash
# Photographs a gallery program's families under Xvfb with a compositor, one PNG each.
# Usage: photograph_gallery.sh <gallery program> <title prefix> <output dir> <display> <family>...
# The gallery shows family F in a window titled "<title prefix>: F". A family written F@WxH+X+Y
# is photographed as that part of the whole screen (for windows with separate pop-ups).
set -euo pipefail
gallery=${1:?gallery program}
title=${2:?title prefix}
out=${3:?output dir}
display=${4:?display}
shift 4
mkdir -p "$out"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor $xvfb 2>/dev/null || true' EXIT
for spec in "$@"; do
  family=${spec%%@*}
  QT_QPA_PLATFORM=xcb "$gallery" "$family" &
  app=$!
  window=$(timeout 20 xdotool search --sync --name "$title: $family" | head -1)
  sleep "${GALLERY_SETTLE_SECONDS:-3}"  # pages and pop-ups need a moment to appear
  if [[ "$spec" == *@* ]]; then
    import -window root -crop "${spec#*@}" "$out/$family.png"
  else
    import -window "$window" "$out/$family.png"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
  echo "$out/$family.png"
done
