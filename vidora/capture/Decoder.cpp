#include "capture/Decoder.h"

#include "base/log_levels.h"

#include <utility>

namespace vidora::capture {

Decoder::Decoder(AVMediaType mediaType) : mediaType_(mediaType) {}

Decoder::~Decoder() { Close(); }

void Decoder::Open(std::unique_ptr<DecoderParameters> parameters) {
  Close();
  context_ = std::make_unique<DecodeContext>(mediaType_);
  context_->Open(std::move(parameters));
}

void Decoder::Close() {
  if (!context_) return;
  context_->Close();
  // The closed context is destroyed on the pool; a refused task destroys it right here.
  std::shared_ptr<DecodeContext> closed = std::move(context_);
  if (!pool_.Post([closed = std::move(closed)]() mutable { closed.reset(); }))
    SCLog(vidora::base::kLogCritical, "Decode->Close->SCThreadPool_PushJob Exception");
}

bool Decoder::WaitCodecOpenResult() { return context_ && context_->WaitCodecOpenResult(); }

bool Decoder::CompareDecoderParams(AVStream* stream) const {
  return context_ && context_->CompareDecoderParams(stream);
}

FrameQueue* Decoder::GetFrameQueue() { return context_ ? context_->GetFrameQueue() : nullptr; }

void Decoder::SetTargetPts(int targetMs, int seekPositionMs, int serial) {
  if (context_) context_->SetTargetPts(targetMs, seekPositionMs, serial);
}

}  // namespace vidora::capture
