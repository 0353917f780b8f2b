#include "capture/Decoder.h"

namespace vidora::capture {

Decoder::Decoder(AVMediaType mediaType) : mediaType_(mediaType) {}

Decoder::~Decoder() { Close(); }

void Decoder::DeleteContextJob(void* context) { delete static_cast<DecodeContext*>(context); }

void Decoder::Open(DecoderParameters* parameters) {
  Close();
  context_ = new DecodeContext(mediaType_);
  context_->Open(parameters);
}

void Decoder::Close() {
  if (!context_) return;
  context_->Close();
  if (!pool_.Push(&Decoder::DeleteContextJob, context_)) {
    SCLog(3, "Decode->Close->SCThreadPool_PushJob Exception");
    // Never leak a context: without the pool, delete it here.
    delete context_;
  }
  context_ = nullptr;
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
