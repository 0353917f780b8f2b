#!/usr/bin/env bash
# Builds ZephLumiray with a sanitizer into its own build folder and runs the tests of one label
# under it. Usage: scripts/test-sanitized.sh [thread|address] [ctest label, default castlane]
# Example: scripts/test-sanitized.sh thread castlane   (ThreadSanitizer over the libCastlane tests)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitizer=${1:-thread}
label=${2:-castlane}
case "$sanitizer" in
  thread) short=tsan ;;
  address) short=asan ;;
  *) echo "sanitizer must be thread or address" >&2; exit 2 ;;
esac
build_dir=${ZEPH_BUILD_DIR:-"$root/build-${short}"}
ZEPH_BUILD_DIR="$build_dir" "$root/scripts/build.sh" -DZEPH_SANITIZE="$sanitizer" -DZEPH_BUILD_TESTS=ON
export TSAN_OPTIONS=${TSAN_OPTIONS:-"halt_on_error=1 second_deadlock_stack=1"}
export ASAN_OPTIONS=${ASAN_OPTIONS:-"detect_leaks=1"}
cd "$build_dir"
ctest --output-on-failure --parallel "${ZEPH_JOBS:-$(nproc)}" -L "$label"
