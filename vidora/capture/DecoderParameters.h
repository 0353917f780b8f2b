#ifndef VIDORA_CAPTURE_DECODERPARAMETERS_H
#define VIDORA_CAPTURE_DECODERPARAMETERS_H

#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/rational.h>
}

#include "vidora/stream_capture_engine.h"

struct AVStream;

namespace vidora::capture {

class PacketQueue;
class Session;

// What a decode context needs to know about its stream. Streams of pushed packet
// inputs have no AVStream; their codec facts come from the last four fields.
struct DecoderParameters {
  AVStream* stream = nullptr;
  PacketQueue* packetQueue = nullptr;
  SCConfiguration* configuration = nullptr;
  Session* session = nullptr;
  double frameDurationMs = 0;
  double mediaDurationMs = 0;
  AVRational sampleAspectRatio{0, 0};
  bool seekable = false;
  double rotation = 0;
  int32_t codecId = AV_CODEC_ID_NONE;
  int32_t lowDelay = 0;
  int32_t threadCount = 0;
  int32_t channels = 0;
  int32_t sampleRate = 0;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_DECODERPARAMETERS_H
