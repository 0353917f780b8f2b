#!/usr/bin/env bash
# Takes one screenshot per family of the program's popups under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
exec "$root/testsupport/photograph_gallery.sh" \
  "$build/src/tests/controlui_popups/gallery/controlui_popups_gallery" "controlui popups" "$out" :97 \
  msgbox1@600x400+0+0 msgbox3@600x400+0+0 shadow@600x400+0+0 menu@900x500+0+0 \
  bubble@600x400+0+0 loading@600x400+0+0 colour@700x560+0+0 tour@800x520+0+0
