#!/usr/bin/env bash
# Takes one screenshot per settings page (account, its privacy section, record, about) under Xvfb with a compositor.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
exec "$root/testsupport/photograph_gallery.sh" \
  "$build/src/tests/settings_dialog/screenshots/settings_gallery" "settings gallery" "$out" :97 \
  account privacy record about
