#!/usr/bin/env bash
# Configures and builds ZephLumiray into build/ (or $ZEPH_BUILD_DIR) with Ninja and ccache.
# Extra arguments go to CMake's configure step, e.g. -DZEPH_SANITIZE=thread.
# ZEPH_TARGET names one target to build instead of everything; ZEPH_CONFIGURE_ONLY=1 stops after
# the configure step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ZEPH_BUILD_DIR:-"$root/build"}
jobs=${ZEPH_JOBS:-$(nproc)}

export CCACHE_DIR=${CCACHE_DIR:-"$HOME/.cache/ccache"}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-10G}
# Paths relative to the checkout, so several checkouts (worktrees) share one cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-"$root"}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

cmake -S "$root" -B "$build_dir" -G Ninja "$@"
[[ "${ZEPH_CONFIGURE_ONLY:-0}" == 1 ]] && exit 0
cmake --build "$build_dir" --parallel "$jobs" ${ZEPH_TARGET:+--target "$ZEPH_TARGET"}
