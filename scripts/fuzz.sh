#!/usr/bin/env bash
# Runs one libFuzzer target of a fuzz build for a bounded time, with its dictionary and seed
# corpus from beside its source. New inputs go to <fuzz build>/corpus/<target>, so the corpus keeps
# growing from run to run while the seeds in the tree stay as they are.
#   scripts/fuzz.sh <target> [seconds]     (targets: rtsp_request, mirror_packet, audio_packet,
#                                            adb_wire_codec, session_proto, dlna_request,
#                                            rtmp_ingest, peer_frame_reader,
#                                            peer_authenticator; default 60 seconds)
# ZEPH_FUZZ_BUILD_DIR names the fuzz build (default build-fuzz/). Extra libFuzzer flags may follow
# the seconds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ZEPH_FUZZ_BUILD_DIR:-"$root/build-fuzz"}
target=${1:?"usage: $0 <target> [seconds] (see the list above)"}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))

case "$target" in
  rtsp_request|mirror_packet|audio_packet)
    program="$build_dir/castlane/tests/airplay_core/airplay_${target}_fuzzer"
    source_dir="$root/castlane/tests/airplay_core/fuzz" ;;
  adb_wire_codec|session_proto|dlna_request|rtmp_ingest|peer_frame_reader|peer_authenticator)
    program="$build_dir/castlane/tests/fuzz/${target}_fuzzer"
    source_dir="$root/castlane/tests/fuzz" ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
if [[ ! -x "$program" ]]; then
  echo "$program is missing: build the fuzz build first (README, Fuzzing)" >&2
  exit 2
fi

corpus="$build_dir/corpus/$target"
mkdir -p "$corpus"
exec "$program" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
  -dict="$source_dir/$target.dict" "$@" "$corpus" "$source_dir/${target}_corpus"
