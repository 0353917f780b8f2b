#!/usr/bin/env bash
# Takes one screenshot per look of the main window under Xvfb with a compositor, with a
# settings store of its own.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state \
  "$root/testsupport/photograph_gallery.sh" "$build/src/tests/main_window/gallery/main_window_gallery" \
  "main window gallery" "$out" :133 window traymenu@1280x860+0+0 toast@1100x760+0+0 tour quit@1100x760+0+0
