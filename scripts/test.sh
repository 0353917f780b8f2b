#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests, and runs them through CTest.
# Tests start the services they need (avahi in a private network namespace, mosquitto, ...)
# themselves and stop them again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
build_dir=${ZEPH_BUILD_DIR:-"$root/build"}
# Each library's layers include only the layers they declare: checked once configured, before
# anything is compiled.
ZEPH_CONFIGURE_ONLY=1 "$root/scripts/build.sh" -DZEPH_BUILD_TESTS=ON -DZEPH_BUILD_BENCHMARKS=ON
python3 "$root/scripts/check-layers.py" "$build_dir"
"$root/scripts/build.sh" -DZEPH_BUILD_TESTS=ON -DZEPH_BUILD_BENCHMARKS=ON

# Clang's thread-safety analysis over the libraries and their tests (compiled, not run): code
# that touches a member outside the lock its annotation names fails to build here.
echo "== the thread-safety analysis (clang)"
CC=clang CXX=clang++ ZEPH_BUILD_DIR=${ZEPH_CLANG_BUILD_DIR:-"$root/build-clang"} \
  "$root/scripts/build.sh" -DZEPH_BUILD_TESTS=ON -DZEPH_BUILD_BENCHMARKS=OFF

export QT_QPA_PLATFORM=offscreen
export AVAHI_COMPAT_NOWARN=1
jobs=${ZEPH_JOBS:-$(nproc)}
# A test that runs out of time is run once more: on a loaded machine a display server or a
# peer can stall a whole test program. A test that fails, or times out twice, fails the run.
ctest_args=(--output-on-failure --parallel "$jobs" --timeout 600 --repeat after-timeout:2)
(cd "$build_dir" && ctest "${ctest_args[@]}")

# The same tests once more under ThreadSanitizer: the libraries are full of threads, and a
# data race is a fault even when every assertion holds. ZEPH_SKIP_TSAN=1 leaves this out.
if [[ "${ZEPH_SKIP_TSAN:-0}" != 1 ]]; then
  echo "== the tests again under ThreadSanitizer"
  tsan_dir=${ZEPH_TSAN_BUILD_DIR:-"$root/build-tsan"}
  ZEPH_BUILD_DIR="$tsan_dir" "$root/scripts/build.sh" \
    -DZEPH_SANITIZE=thread -DZEPH_BUILD_TESTS=ON -DZEPH_BUILD_BENCHMARKS=OFF
  export TSAN_OPTIONS=${TSAN_OPTIONS:-"halt_on_error=1 second_deadlock_stack=1"}
  (cd "$tsan_dir" && ctest "${ctest_args[@]}")
fi
