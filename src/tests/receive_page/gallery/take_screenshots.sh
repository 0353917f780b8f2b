#!/usr/bin/env bash
# Takes one screenshot per tab of the receive page under Xvfb with a compositor, with a
# settings store of its own.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state \
  "$root/testsupport/photograph_gallery.sh" "$build/src/tests/receive_page/gallery/receive_page_gallery" \
  "receive page gallery" "$out" :134 ios android harmony windows camera
