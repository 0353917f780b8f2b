#!/usr/bin/env bash
# Takes one screenshot per settings page (and the account page's privacy and the cast page's
# debug-bridge sections) under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
exec "$root/testsupport/photograph_gallery.sh" \
  "$build/src/tests/settings_dialog/screenshots/settings_gallery" "settings gallery" "$out" :97 \
  account privacy cast adb camera record general shortcuts about
