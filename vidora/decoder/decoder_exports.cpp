// The exported decoder functions: argument checks, then the handle.

#include <cstddef>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include "base/export_guard.h"
#include "decoder/decoder_handle.h"
#include "decoder/frame_slots.h"
#include "vidora/vidora_decoder.h"

using vidora::decoder::isHardwarePixelFormat;

// The records cross the library boundary: their layout is fixed.
static_assert(sizeof(LM_DecoderStreamParams) == 48);
static_assert(offsetof(LM_DecoderStreamParams, audioChannelLayout) == 24);
static_assert(offsetof(LM_DecoderStreamParams, audioFormat) == 32);
static_assert(offsetof(LM_DecoderStreamParams, gpuPriority) == 44);
static_assert(sizeof(LM_DecoderUrlParams) == 52);
static_assert(offsetof(LM_DecoderUrlParams, hardwareDecodeEnabled) == 16);
static_assert(offsetof(LM_DecoderUrlParams, openCallback) == 24);
static_assert(offsetof(LM_DecoderUrlParams, gpuPriority) == 48);
static_assert(sizeof(LM_DecoderFrameInfo) == 152);
static_assert(offsetof(LM_DecoderFrameInfo, timestamp) == 28);
static_assert(offsetof(LM_DecoderFrameInfo, linesize) == 36);
static_assert(offsetof(LM_DecoderFrameInfo, data) == 68);
static_assert(offsetof(LM_DecoderFrameInfo, colorRange) == 132);
static_assert(sizeof(LM_DecoderNativeFrameInfo) == 32);
static_assert(offsetof(LM_DecoderNativeFrameInfo, handle) == 12);
static_assert(sizeof(LM_DecoderOpenContext) == 8);
static_assert(sizeof(LM_DecoderTimeoutInfo) == 68);
static_assert(offsetof(LM_DecoderTimeoutInfo, stallMs) == 4);
static_assert(offsetof(LM_DecoderTimeoutInfo, stallCount) == 60);
static_assert(sizeof(LM_DecoderErrorInfo) == 192);
static_assert(offsetof(LM_DecoderErrorInfo, count) == 8);
static_assert(offsetof(LM_DecoderErrorInfo, text) == 64);

namespace {

constexpr uint32_t kNativeInfoMinimumSize = 32;
constexpr int32_t kKindSystemMemory = 0;
constexpr int32_t kKindOtherHardware = -1;

bool hasFrame(const LM_DecoderFrame* frame) {
  return frame != nullptr && frame->marker == LM_DecoderFrame::kMarker && frame->frame != nullptr;
}

}  // namespace

// Handle and frames.

LM_Decoder* Decoder_Create(void) {
  return vidora::base::NewOrNull<LM_Decoder>();
}

void Decoder_Release(LM_Decoder* decoder) { delete decoder; }

void Decoder_Close(LM_Decoder* decoder) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->close();
  });
}

void Decoder_SetDevice(LM_Decoder* decoder, uint64_t device) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->setDevice(device);
  });
}

int Decoder_TryGrabFrame(LM_Decoder* decoder, uint32_t stream, LM_DecoderFrame** frame,
                         int64_t* timestamp) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr || frame == nullptr) return -1;
    *frame = nullptr;
    if (timestamp != nullptr) *timestamp = 0;
    if (stream > 1) return -1;
    return decoder->tryGrabFrame(stream, frame, timestamp);
  });
}

int Decoder_GetFrameInfo(LM_DecoderFrame* frame, LM_DecoderFrameInfo* info) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (frame == nullptr || info == nullptr) return -1;
    std::memset(info, 0, sizeof(*info));
    info->stream = static_cast<int32_t>(frame->stream);
    if (!hasFrame(frame)) return -1;
    const AVFrame* av = frame->frame;
    info->format = av->format;
    info->width = av->width;
    info->height = av->height;
    info->sampleRate = av->sample_rate;
    info->channels = av->ch_layout.nb_channels;
    info->samples = av->nb_samples;
    info->timestamp = frame->timestamp;
    for (int i = 0; i < 8; ++i) {
      info->linesize[i] = av->linesize[i];
      info->data[i] = av->data[i];
    }
    info->colorRange = av->color_range;
    info->colorPrimaries = av->color_primaries;
    info->colorTransfer = av->color_trc;
    info->colorSpace = av->colorspace;
    info->chromaLocation = av->chroma_location;
    return 0;
  });
}

int Decoder_GetNativeFrameInfo(LM_DecoderFrame* frame, LM_DecoderNativeFrameInfo* info) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (!hasFrame(frame) || info == nullptr || info->size < kNativeInfoMinimumSize) return -1;
    info->format = 0;
    info->handle = nullptr;
    std::memset(info->reserved, 0, sizeof(info->reserved));
    info->kind = kKindOtherHardware;
    const int format = frame->frame->format;
    info->format = format;
    // Linux has no CoreVideo pixel buffers (kind 2): a VAAPI or VDPAU surface is "any other
    // hardware surface", everything else lives in system memory.
    if (!isHardwarePixelFormat(format)) info->kind = kKindSystemMemory;
    return 0;
  });
}

int Decoder_FrameLock(LM_DecoderFrame* frame) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    return hasFrame(frame) ? 0 : -1;
  });
}

int Decoder_FrameUnlock(LM_DecoderFrame* frame) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    return hasFrame(frame) ? 0 : -1;
  });
}

void Decoder_FrameRelease(LM_DecoderFrame** frame) {
  vidora::base::GuardExport([&] {
    if (frame == nullptr || *frame == nullptr) return;
    vidora::decoder::releaseRecord(*frame);
    *frame = nullptr;
  });
}

int Decoder_SwitchSoftwareFrames(LM_Decoder* decoder) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->switchSoftwareFrames();
  });
}

// Stall and error bookkeeping.

int Decoder_SetTimeoutThresholdMs(LM_Decoder* decoder, int64_t ms) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->stalls().setThreshold(ms);
  });
}

int Decoder_GetTimeout(LM_Decoder* decoder, LM_DecoderTimeoutInfo* info) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->stalls().getTimeout(info);
  });
}

int Decoder_GetErrorTable(LM_Decoder* decoder, LM_DecoderErrorInfo* entries, int32_t capacity) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->stalls().getErrorTable(entries, capacity);
  });
}

int32_t Decoder_GetLastError(LM_Decoder* decoder) {
  return vidora::base::GuardExport<int32_t>(-2, [&]() -> int32_t {
    if (decoder == nullptr) return -1;
    return decoder->stalls().lastError();
  });
}

int Decoder_TestTimeout(LM_Decoder* decoder, uint32_t stage, int64_t ms) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->stalls().testTimeout(stage, ms);
  });
}

int Decoder_TestDecodeError(LM_Decoder* decoder, uint32_t stage, int32_t code, int32_t count) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->stalls().testDecodeError(stage, code, count);
  });
}

// Push mode.

int Decoder_OpenStream(LM_Decoder* decoder, const LM_DecoderStreamParams* params) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr || params == nullptr) return -1;
    return decoder->openStream(*params);
  });
}

int Decoder_SendPacket(LM_Decoder* decoder, const void* data, int32_t size) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->sendPacket(data, size);
  });
}

int Decoder_SendStream(LM_Decoder* decoder, const char* data, int32_t size) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->sendStream(data, size);
  });
}

int Decoder_SendEndOfStream(LM_Decoder* decoder) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr) return -1;
    return decoder->sendEndOfStream();
  });
}

void Decoder_Flush(LM_Decoder* decoder) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->flush();
  });
}

int64_t Decoder_GetCacheSize(LM_Decoder* decoder) {
  return vidora::base::GuardExport<int64_t>(0, [&]() -> int64_t {
    return decoder != nullptr ? decoder->cacheSize() : 0;
  });
}

int64_t Decoder_GetCacheCount(LM_Decoder* decoder) {
  return vidora::base::GuardExport<int64_t>(0, [&]() -> int64_t {
    return decoder != nullptr ? decoder->cacheCount() : 0;
  });
}
