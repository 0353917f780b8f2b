#ifndef VIDORA_CAPTURE_DECODER_H
#define VIDORA_CAPTURE_DECODER_H

// The session's per-stream wrapper around the current decode context. Replaced
// contexts are destroyed on a pool of its own, so closing a stream never waits for them.

#include <memory>

#include "capture/DecodeContext.h"
#include "capture/JobPool.h"

namespace vidora::capture {

class Decoder {
 public:
  explicit Decoder(AVMediaType mediaType);
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  void Open(std::unique_ptr<DecoderParameters> parameters);
  void Close();
  bool WaitCodecOpenResult();
  bool CompareDecoderParams(AVStream* stream) const;
  FrameQueue* GetFrameQueue();
  void SetTargetPts(int targetMs, int seekPositionMs, int serial = -1);

 private:
  std::unique_ptr<DecodeContext> context_;
  AVMediaType mediaType_;
  JobPool pool_{1};
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_DECODER_H
