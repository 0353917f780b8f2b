#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests, and runs them through CTest.
# Tests start the services they need (avahi in a private network namespace, mosquitto, ...)
# themselves and stop them again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
build_dir=${ZEPH_BUILD_DIR:-"$root/build"}
"$root/scripts/build.sh" -DZEPH_BUILD_TESTS=ON -DZEPH_BUILD_BENCHMARKS=ON
export QT_QPA_PLATFORM=offscreen
export AVAHI_COMPAT_NOWARN=1
cd "$build_dir"
ctest --output-on-failure --parallel "${ZEPH_JOBS:-$(nproc)}" --timeout 600
