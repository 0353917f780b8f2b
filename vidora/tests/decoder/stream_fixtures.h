#ifndef VIDORA_TESTS_DECODER_STREAM_FIXTURES_H
#define VIDORA_TESTS_DECODER_STREAM_FIXTURES_H

// Test streams made at test time with the ffmpeg program, split into the packets a
// casting device would push, with ffmpeg's own per-frame hashes to compare against.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "vidora/vidora_decoder.h"

namespace vidora::testing {

struct StreamSpec {
  std::string name;         // also the file name stem
  std::string codec;        // "h264" or "hevc"
  std::string pixel_format; // "yuv420p", "yuv420p10le"
  int b_frames = 0;
  int width = 64;
  int height = 64;
  int frames = 30;
  int rate = 30;
  std::vector<std::string> extra_encoder_args;
};

// A 64x64 stream spec with the given name, codec, pixel format, B-frames and length.
StreamSpec videoSpec(const std::string& name, const std::string& codec,
                     const std::string& pixel_format, int b_frames, int frames);

struct EncodedStream {
  StreamSpec spec;
  std::filesystem::path path;
  int32_t codec_id = 0;  // LM_DecoderStreamParams.codecID
  std::vector<uint8_t> bytes;                 // the whole elementary stream
  std::vector<std::vector<uint8_t>> packets;  // one access unit each, in stream order
};

// Encodes the stream into `folder` (ffmpeg's testsrc2 source); nullopt with `why` filled on
// failure.
std::optional<EncodedStream> encodeStream(const std::filesystem::path& folder,
                                          const StreamSpec& spec, std::string* why);

// `ffmpeg -i <stream> -f framemd5`: one hash per decoded frame, in output order.
std::vector<std::string> ffmpegFrameHashes(const EncodedStream& stream, std::string* why);

// The hash framemd5 gives a frame: MD5 of its planes packed without padding.
std::string frameHash(const LM_DecoderFrameInfo& info);

// An ADTS AAC stream of a sine tone, split into its frames.
std::optional<EncodedStream> encodeAacTone(const std::filesystem::path& folder, int rate,
                                           int channels, int frequency, double seconds,
                                           std::string* why);

}  // namespace vidora::testing

#endif  // VIDORA_TESTS_DECODER_STREAM_FIXTURES_H
