#!/usr/bin/env bash
# Takes one screenshot per messaging look under Xvfb with a compositor, with a settings store
# of its own.
# Usage: take_screenshots.sh <build dir> <output dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
build=${1:?build dir}
out=${2:?output dir}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state \
  "$root/testsupport/photograph_gallery.sh" "$build/src/tests/messaging/gallery/messaging_gallery" \
  "messaging gallery" "$out" :134 prompt@1600x1000+0+0 tip@1100x760+0+0 hint@1100x760+0+0 remark@1100x760+0+0
