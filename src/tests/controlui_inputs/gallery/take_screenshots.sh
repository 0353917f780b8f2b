#!/usr/bin/env bash
# Takes one screenshot per family of the second control family under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
exec "$root/testsupport/photograph_gallery.sh" \
  "$build/src/tests/controlui_inputs/gallery/controlui_inputs_gallery" "controlui inputs gallery" \
  "$out" :97 buttons switch busy fields code labels wired pages crop layouts
