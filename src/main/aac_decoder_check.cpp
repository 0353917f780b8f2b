#include "main/aac_decoder_check.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>

namespace {
struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
}  // namespace

bool aacDecoderAvailable() {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
  if (codec == nullptr) return false;
  std::unique_ptr<AVCodecContext, CodecContextDeleter> context(avcodec_alloc_context3(codec));
  return context != nullptr && avcodec_open2(context.get(), codec, nullptr) == 0;
}
