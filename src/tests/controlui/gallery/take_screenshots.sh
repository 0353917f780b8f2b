#!/usr/bin/env bash
# Takes one screenshot per family of the program's controls under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
exec "$root/testsupport/photograph_gallery.sh" "$build/src/tests/controlui/gallery/controlui_gallery" \
  "controlui gallery" "$out" :96 buttons cards overlays@900x500+0+0 area tip menu banner audio
