#!/usr/bin/env bash
# Takes one screenshot per visual family of the widget library under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
# Pop-up families are separate windows beside their host: those take part of the whole screen.
families=${FAMILIES:-"buttons label spinner progress checkbox shadowwindow dialog frame messagebox progressbox inputs tabs table web combo@640x480+0+0 menu@640x480+0+0"}
# shellcheck disable=SC2086
exec "$root/testsupport/photograph_gallery.sh" "$build/qtessella/tests/gallery/qtessella_gallery" \
  "qtessella gallery" "$out" :97 $families
