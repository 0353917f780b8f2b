#ifndef CASTLANE_TESTS_RTMP_RTMP_CLIP_H
#define CASTLANE_TESTS_RTMP_RTMP_CLIP_H

// An H.264 + AAC FLV clip made by ffmpeg, what libavformat demuxes from it in the form the
// RTMP ingest delivers, and ffmpeg publishers of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace rtmp_test {

struct ExpectedFrame {
  std::vector<uint8_t> data;  // video: Annex-B access unit; audio: the raw AAC frame
  uint64_t dts = 0;
  uint64_t pts = 0;
  bool key = false;
};

struct ExpectedClip {
  std::vector<ExpectedFrame> video;  // the first one led by the parameter sets
  std::vector<ExpectedFrame> audio;
};

// Makes an H.264 (B-frames, a key frame a second) + 44.1 kHz AAC FLV clip in `folder`;
// returns its path. `noisy` adds moving noise, for a bit rate like a real screen or camera.
std::string MakeClip(const std::string& folder, int seconds, const std::string& size, bool noisy = false);
// The clip of this test program, made once (2 s, 320x240, 25 fps).
const std::string& ClipPath();
// What libavformat demuxes from the clip; empty on failure.
const ExpectedClip& ExpectedFromClip();

// ffmpeg -c copy -f flv to rtmp://127.0.0.1:port/live/<name>; `realtime` paces it (-re)
// and loops the clip, so it runs until stopped.
std::optional<zeph::testing::ChildProcess> Publish(int port, const std::string& name, bool realtime,
                                                   const std::string& log = {},
                                                   const std::string& clip = ClipPath());

// Splits an Annex-B buffer with 4-byte start codes into its NAL units.
std::vector<std::vector<uint8_t>> SplitAnnexB(const std::vector<uint8_t>& unit);

}  // namespace rtmp_test

#endif  // CASTLANE_TESTS_RTMP_RTMP_CLIP_H
