#!/usr/bin/env bash
# Installs what is missing, builds, and starts the ZephLumiray receiver.
# Without a display the program runs on Qt's offscreen platform.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
ZEPH_TARGET=ZephLumiray "$root/scripts/build.sh"
build_dir=${ZEPH_BUILD_DIR:-"$root/build"}
exec "$build_dir/src/ZephLumiray" "$@"
