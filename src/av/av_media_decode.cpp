#include "av/av_media_decode.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <cstring>

#include "av/av_media_audio_frame_copy.h"
#include "base/log_msg.h"

namespace {

constexpr std::int64_t kStageTimeoutThresholdMs = 1000;

}  // namespace

AVMediaDecode::AVMediaDecode(AVMediaDecodeType type) : type_(type) {}

AVMediaDecode::~AVMediaDecode() { close(); }

bool AVMediaDecode::rejectSettingWhenOpen(const char* name) const {
  if (!opened_) return false;
  LOG(ERROR) << "AVMediaDecode cannot set " << name << " after decoder opened";
  return true;
}

void AVMediaDecode::setCodecID(int codecId) {
  if (codecId == codecId_ || rejectSettingWhenOpen("codecID")) return;
  codecId_ = codecId;
}

void AVMediaDecode::setAudioFormat(int format) {
  if (!isAudio() || format == audioFormat_ || rejectSettingWhenOpen("audioFormat")) return;
  audioFormat_ = format;
}

void AVMediaDecode::setAudioSampleRate(int sampleRate) {
  if (!isAudio() || sampleRate == audioSampleRate_ || rejectSettingWhenOpen("audioSampleRate")) {
    return;
  }
  audioSampleRate_ = sampleRate;
}

void AVMediaDecode::setAudioChannels(int channels) {
  if (!isAudio() || channels == audioChannels_ || rejectSettingWhenOpen("audioChannels")) return;
  audioChannels_ = channels;
}

void AVMediaDecode::setHardwareDecodeEnabled(bool enabled) {
  if (!isVideo() || enabled == hardwareDecodeEnabled_ ||
      rejectSettingWhenOpen("hardwareDecodeEnabled")) {
    return;
  }
  hardwareDecodeEnabled_ = enabled;
  softwareFrames_.store(!enabled);
}

void AVMediaDecode::setD3D11Device(void* device) {
  if (!isVideo() || device == d3d11Device_ || rejectSettingWhenOpen("d3d11Device")) return;
  d3d11Device_ = device;
}

void AVMediaDecode::setGpuPriority(int priority) {
  if (!isVideo() || priority == gpuPriority_ || rejectSettingWhenOpen("gpuPriority")) return;
  gpuPriority_ = priority;
}

bool AVMediaDecode::switchSoftwareFrames() {
  if (!isVideo()) return false;
  softwareFrames_.store(true);
  if (!opened_ || decoder_ == nullptr) return true;
  const int result = Decoder_SwitchSoftwareFrames(decoder_);
  if (result != 0) {
    LOG(WARNING) << "AVMediaDecode Decoder_SwitchSoftwareFrames failed, result: " << result;
    return false;
  }
  return true;
}

bool AVMediaDecode::ensureStreamOpen() {
  if (opened_) return true;
  error_ = kAVMediaErrorNone;
  if (codecId_ == 0) {
    error_ = pick(2, 51);
    LOG(ERROR) << "AVMediaDecode stream open failed: codecID is invalid, mediaType: "
               << sdkMediaType();
    return false;
  }
  if (decoder_ == nullptr) {
    decoder_ = Decoder_Create();
    if (decoder_ == nullptr) {
      error_ = pick(3, 52);
      LOG(ERROR) << "AVMediaDecode stream open failed: Decoder_Create failed, mediaType: "
                 << sdkMediaType();
      return false;
    }
  }
  const int thresholdResult = Decoder_SetTimeoutThresholdMs(decoder_, kStageTimeoutThresholdMs);
  if (thresholdResult != 0) {
    LOG(ERROR) << "AVMediaDecode Decoder_SetTimeoutThresholdMs failed: " << thresholdResult
               << ", mediaType: " << sdkMediaType();
  }
  LM_DecoderStreamParams params{};
  const bool hardware = isVideo() && hardwareDecodeEnabled_;
  params.mediaType = static_cast<std::uint32_t>(sdkMediaType());
  params.codecID = codecId_;
  params.hardwareDecodeEnabled = hardware ? 1 : 0;
  params.softwareFrames = softwareFrames_.load() ? 1 : 0;
  params.audioSampleRate = audioSampleRate_;
  params.audioChannels = audioChannels_;
  params.audioChannelLayout = 0;
  params.audioFormat = audioFormat_;
  if (hardware) {
    std::memcpy(params.nativeDevice, &d3d11Device_, sizeof(params.nativeDevice));
    params.gpuPriority = gpuPriority_;
  }
  const int result = Decoder_OpenStream(decoder_, &params);
  if (result != 0) {
    error_ = pick(4, 53);
    LOG(ERROR) << "AVMediaDecode Decoder_OpenStream failed: " << result
               << ", decoderError: " << Decoder_GetLastError(decoder_)
               << ", mediaType: " << sdkMediaType() << ", codecID: " << codecId_;
    opened_ = false;
    Decoder_Release(decoder_);
    decoder_ = nullptr;
    return false;
  }
  opened_ = true;
  return true;
}

bool AVMediaDecode::sendVideoInput(const AVMediaVideoInput& input) {
  if (!isVideo()) {
    LOG(ERROR) << "AVMediaDecode rejected video input on audio decoder";
    return false;
  }
  switch (input.kind) {
    case 0: return sendPacketData(input.data);
    case 1: return sendStreamData(input.data);
    default:
      LOG(ERROR) << "AVMediaDecode rejected video input kind: " << input.kind;
      return false;
  }
}

bool AVMediaDecode::sendAudioInput(const AVMediaAudioInput& input) {
  if (!isAudio()) {
    LOG(ERROR) << "AVMediaDecode rejected audio input on video decoder";
    return false;
  }
  return sendPacketData(input.data);
}

bool AVMediaDecode::sendPacketData(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    LOG(ERROR) << "AVMediaDecode rejected empty packet, mediaType: " << sdkMediaType();
    return false;
  }
  if (!ensureStreamOpen()) return false;
  const int result =
      Decoder_SendPacket(decoder_, bytes.constData(), static_cast<std::int32_t>(bytes.size()));
  if (result != 0) {
    LOG(ERROR) << "AVMediaDecode Decoder_SendPacket failed, result: " << result
               << ", decoderError: " << Decoder_GetLastError(decoder_)
               << ", mediaType: " << sdkMediaType() << ", size: " << bytes.size();
    return false;
  }
  return true;
}

bool AVMediaDecode::sendStreamData(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    LOG(ERROR) << "AVMediaDecode rejected empty stream data, mediaType: " << sdkMediaType();
    return false;
  }
  if (!ensureStreamOpen()) return false;
  const int result =
      Decoder_SendStream(decoder_, bytes.constData(), static_cast<std::int32_t>(bytes.size()));
  if (result != 0) {
    LOG(ERROR) << "AVMediaDecode Decoder_SendStream failed, result: " << result
               << ", decoderError: " << Decoder_GetLastError(decoder_)
               << ", mediaType: " << sdkMediaType() << ", size: " << bytes.size();
    return false;
  }
  return true;
}

// Grabs the oldest ready frame of this decoder's stream with its information. Nothing ready
// (or the previous frame still held) and the end of the stream are no failure; every failure
// gives the frame back.
AVMediaDecode::GrabResult AVMediaDecode::grabSdkFrame(LM_DecoderFrame** grabbed, std::int64_t* timestamp,
                                 LM_DecoderFrameInfo* info) {
  if (!opened_ || decoder_ == nullptr) return GrabResult::Nothing;
  const char* kind = isVideo() ? "video" : "audio";
  const int result =
      Decoder_TryGrabFrame(decoder_, static_cast<std::uint32_t>(sdkMediaType()), grabbed,
                           timestamp);
  if (result == 0 || result == 2) return GrabResult::Nothing;
  if (result != 1 || *grabbed == nullptr) {
    setError(pick(6, 55));
    LOG(ERROR) << "AVMediaDecode " << kind << " Decoder_TryGrabFrame failed, result: " << result
               << ", decoderError: " << Decoder_GetLastError(decoder_);
    Decoder_FrameRelease(grabbed);
    return GrabResult::GrabFailed;
  }
  const int infoResult = Decoder_GetFrameInfo(*grabbed, info);
  if (infoResult != 0) {
    setError(pick(7, 56));
    LOG(ERROR) << "AVMediaDecode " << kind << " Decoder_GetFrameInfo failed, result: "
               << infoResult;
    Decoder_FrameRelease(grabbed);
    return GrabResult::InfoFailed;
  }
  return GrabResult::Grabbed;
}

bool AVMediaDecode::takeVideoFrame(AVMediaDecodedVideoFrame* frame) {
  if (!isVideo()) return false;
  return takeSdkVideoFrame(frame);
}

bool AVMediaDecode::takeSdkVideoFrame(AVMediaDecodedVideoFrame* frame) {
  if (frame == nullptr) return false;
  LM_DecoderFrame* grabbed = nullptr;
  std::int64_t timestamp = 0;
  LM_DecoderFrameInfo info{};
  if (grabSdkFrame(&grabbed, &timestamp, &info) != GrabResult::Grabbed) return false;
  *frame = AVMediaDecodedVideoFrame{};
  frame->source = 1;
  frame->nativeFrame = grabbed;
  frame->pixelFormat = info.format;
  frame->width = info.width;
  frame->height = info.height;
  frame->colorRange = info.colorRange;
  frame->colorPrimaries = info.colorPrimaries;
  frame->colorTransfer = info.colorTransfer;
  frame->colorSpace = info.colorSpace;
  frame->chromaLocation = info.chromaLocation;
  frame->pts = info.timestamp != 0 ? info.timestamp : timestamp;

  LM_DecoderNativeFrameInfo native{};
  native.size = sizeof(native);
  const int nativeResult = Decoder_GetNativeFrameInfo(grabbed, &native);
  if (nativeResult != 0) {
    setError(7);
    LOG(ERROR) << "AVMediaDecode video Decoder_GetNativeFrameInfo failed, result: "
               << nativeResult;
    Decoder_FrameRelease(&grabbed);
    *frame = AVMediaDecodedVideoFrame{};
    return false;
  }
  frame->nativeKind = native.kind;
  frame->nativePixelFormat = native.format;
  frame->nativeHandle = native.handle;
  std::memcpy(&frame->nativeReserved0, &native.reserved[0], sizeof(frame->nativeReserved0));
  frame->nativeReserved1 = native.reserved[2];
  for (std::size_t i = 0; i < frame->lineSizes.size(); ++i) {
    frame->lineSizes[i] = info.linesize[i];
    frame->planes[i] = info.data[i];
  }
  return true;
}

bool AVMediaDecode::releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) const {
  if (!isVideo() || frame.source != 1 || frame.nativeFrame == nullptr) return false;
  auto* handle = static_cast<LM_DecoderFrame*>(frame.nativeFrame);
  Decoder_FrameRelease(&handle);
  return true;
}

bool AVMediaDecode::takeAudioFrame(AVMediaDecodedAudioFrame* frame) {
  if (!isAudio()) return false;
  return takeSdkAudioFrame(frame);
}

bool AVMediaDecode::takeSdkAudioFrame(AVMediaDecodedAudioFrame* frame) {
  if (frame == nullptr) return false;
  LM_DecoderFrame* grabbed = nullptr;
  std::int64_t timestamp = 0;
  LM_DecoderFrameInfo info{};
  const GrabResult grab = grabSdkFrame(&grabbed, &timestamp, &info);
  if (grab != GrabResult::Grabbed) {
    if (grab == GrabResult::InfoFailed) *frame = AVMediaDecodedAudioFrame{};
    return false;
  }
  const AVMediaError copyError = AVMediaCopyDecodedAudioFrame(info, timestamp, frame);
  Decoder_FrameRelease(&grabbed);
  frame->nativeFrame = nullptr;
  if (copyError != kAVMediaErrorNone) {
    setError(copyError);
    return false;
  }
  return true;
}

std::int64_t AVMediaDecode::cacheSize() const {
  if (decoder_ == nullptr) return 0;
  const std::int64_t bytes = Decoder_GetCacheSize(decoder_);
  return bytes < 0 ? 0 : bytes;
}

std::int64_t AVMediaDecode::cacheCount() const {
  if (decoder_ == nullptr) return 0;
  const std::int64_t packets = Decoder_GetCacheCount(decoder_);
  return packets < 0 ? 0 : packets;
}

bool AVMediaDecode::getTimeout(LM_DecoderTimeoutInfo* info) const {
  if (info == nullptr || decoder_ == nullptr) return false;
  *info = LM_DecoderTimeoutInfo{};
  return Decoder_GetTimeout(decoder_, info) == 1;
}

void AVMediaDecode::getErrorTable(std::vector<LM_DecoderErrorInfo>* table) const {
  if (table == nullptr) return;
  table->clear();
  if (decoder_ == nullptr) return;
  const int total = Decoder_GetErrorTable(decoder_, nullptr, 0);
  if (total <= 0) return;
  table->resize(static_cast<std::size_t>(total));
  const int fetched = Decoder_GetErrorTable(decoder_, table->data(), total);
  if (fetched < 0) {
    table->clear();
  } else if (fetched < total) {
    table->resize(static_cast<std::size_t>(fetched));
  }
}

bool AVMediaDecode::testTimeout(int stage, long long elapsedMs) {
  if (decoder_ == nullptr || stage < 0) return false;
  return Decoder_TestTimeout(decoder_, static_cast<std::uint32_t>(stage), elapsedMs) == 0;
}

bool AVMediaDecode::testDecodeError(int stage, int error, int count) {
  if (decoder_ == nullptr || stage < 0) return false;
  return Decoder_TestDecodeError(decoder_, static_cast<std::uint32_t>(stage), error, count) == 0;
}

AVMediaError AVMediaDecode::takeError() {
  const AVMediaError error = error_;
  error_ = kAVMediaErrorNone;
  return error;
}

void AVMediaDecode::setError(AVMediaError error) {
  if (error != kAVMediaErrorNone && error_ == kAVMediaErrorNone) error_ = error;
}

void AVMediaDecode::closeDecoder() {
  opened_ = false;
  if (decoder_ != nullptr) {
    Decoder_Release(decoder_);
    decoder_ = nullptr;
  }
}

void AVMediaDecode::clearPendingFrames() {
  // Every frame taken is copied out or handed over at once: nothing is kept between calls.
}

void AVMediaDecode::close() {
  clearPendingFrames();
  closeDecoder();
  error_ = kAVMediaErrorNone;
}
