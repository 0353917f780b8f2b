#include "airplay/runtime/session_video_channel.h"

#include <utility>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/media_event_delivery.h"

namespace zephcastlane::ios_airplay {
namespace {

constexpr std::int32_t kCodecNone = 0;
constexpr std::int32_t kCodecH264 = 1;
constexpr std::int32_t kCodecH265 = 2;

}  // namespace

SessionVideoChannel::SessionVideoChannel(std::string sessionId, std::string deviceId)
    : sessionId_(std::move(sessionId)), deviceId_(std::move(deviceId)) {}

VideoEvent SessionVideoChannel::MakeEvent(std::int32_t kind) const {
  VideoEvent event;
  event.kind = kind;
  event.sessionId = sessionId_;
  event.deviceId = deviceId_;
  event.codec = codec_;
  return event;
}

template <typename Build>
zephcc_result_e SessionVideoChannel::Emit(Build build, const VideoEventHandler& handler) {
  std::optional<VideoEvent> event;
  zephcc_result_e result = kResultOk;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return kResultCanceled;
    result = build(event);
  }
  if (!event) return result;
  return DeliverMediaEvent(handler, *event, result);
}

zephcc_result_e SessionVideoChannel::ReportCodec(std::int32_t codec,
                                                 const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        const std::int32_t value = (codec == kCodecH264 || codec == kCodecH265) ? codec : kCodecNone;
        const bool changed = value != codec_;
        opened_ = true;
        codec_ = value;
        if (value != kCodecNone) faulted_ = false;
        unsupported_ = value == kCodecNone;
        event = MakeEvent(value != kCodecNone ? kVideoCodecAccepted : kVideoUnsupported);
        event->codecChanged = changed;
        event->fault = value == kCodecNone;
        return value != kCodecNone ? kResultOk : kResultUnsupported;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::ReportSize(float sourceWidth, float sourceHeight, float width,
                                                float height, const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        opened_ = true;
        event = MakeEvent(kVideoSize);
        event->sourceWidth = sourceWidth;
        event->sourceHeight = sourceHeight;
        event->width = width;
        event->height = height;
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::ReportPaused(const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        opened_ = true;
        paused_ = true;
        event = MakeEvent(kVideoPaused);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::ReportResumed(const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        opened_ = true;
        paused_ = false;
        event = MakeEvent(kVideoResumed);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::PushPacket(const VideoPacketInput& packet,
                                                const VideoEventHandler& handler) {
  if (packet.data == nullptr || packet.size == 0 || packet.nalCount < 1) {
    return kResultInvalidArgument;
  }
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        if (!opened_ || codec_ == kCodecNone) return kResultBadState;
        if (codec_ != (packet.isH265 ? kCodecH265 : kCodecH264)) return kResultBadState;
        event = MakeEvent(kVideoPacket);
        event->firstPacket = !packetSeen_;
        packetSeen_ = true;
        event->payload.assign(packet.data, packet.data + packet.size);
        event->nalCount = packet.nalCount;
        event->ntpTimeLocal = packet.ntpTimeLocal;
        event->ntpTimeRemote = packet.ntpTimeRemote;
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::ReportStopped(const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        if (!opened_) return kResultOk;  // no stream was open: no event
        opened_ = false;
        paused_ = false;
        event = MakeEvent(kVideoStopped);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::ReportUnsupported(const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        opened_ = true;
        unsupported_ = true;
        event = MakeEvent(kVideoUnsupported);
        event->fault = true;
        return kResultUnsupported;
      },
      handler);
}

zephcc_result_e SessionVideoChannel::ReportChannelFault(bool wasReset,
                                                        const VideoEventHandler& handler) {
  return Emit(
      [&](std::optional<VideoEvent>& event) {
        opened_ = true;
        faulted_ = true;
        event = MakeEvent(kVideoChannelFault);
        event->wasReset = wasReset;
        event->fault = true;
        return kResultOk;
      },
      handler);
}

void SessionVideoChannel::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  opened_ = false;
  paused_ = false;
}

}  // namespace zephcastlane::ios_airplay
