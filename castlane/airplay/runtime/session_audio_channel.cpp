#include "airplay/runtime/session_audio_channel.h"

#include <utility>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/media_event_delivery.h"

namespace zephcastlane::ios_airplay {
namespace {

// Compression types the receiver knows: 1 PCM, 2 Apple Lossless, 4 AAC, 8 AAC-ELD.
bool IsKnownCompressionType(std::int32_t type) {
  return type == 1 || type == 2 || type == 4 || type == 8;
}

}  // namespace

SessionAudioChannel::SessionAudioChannel(std::string sessionId, std::string deviceId)
    : sessionId_(std::move(sessionId)), deviceId_(std::move(deviceId)) {}

AudioEvent SessionAudioChannel::MakeEvent(std::int32_t kind) const {
  AudioEvent event;
  event.kind = kind;
  event.sessionId = sessionId_;
  event.deviceId = deviceId_;
  event.format = format_;
  return event;
}

template <typename Build>
zephcc_result_e SessionAudioChannel::Emit(bool needsStarted, Build build,
                                          const AudioEventHandler& handler) {
  std::optional<AudioEvent> event;
  zephcc_result_e result = kResultOk;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return kResultCanceled;
    if (needsStarted && !started_) return kResultBadState;
    result = build(event);
  }
  if (!event) return result;
  return DeliverMediaEvent(handler, *event, result);
}

zephcc_result_e SessionAudioChannel::ReportFormat(std::int32_t compressionType,
                                                  const AudioEventHandler& handler) {
  return Emit(
      false,
      [&](std::optional<AudioEvent>& event) {
        started_ = true;
        const bool supported = IsKnownCompressionType(compressionType);
        format_ = supported ? compressionType : 0;
        formatSupported_ = supported;
        event = MakeEvent(supported ? kAudioFormatAccepted : kAudioFormatUnsupported);
        return supported ? kResultOk : kResultUnsupported;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::PushPacket(const AudioPacketInput& packet,
                                                const AudioEventHandler& handler) {
  if (packet.data == nullptr || packet.size == 0) return kResultInvalidArgument;
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        if (!formatSupported_) return kResultUnsupported;
        if (!IsKnownCompressionType(packet.compressionType)) return kResultUnsupported;
        if (format_ == 0 || packet.compressionType != format_) return kResultBadState;
        event = MakeEvent(kAudioPacket);
        event->payload.assign(packet.data, packet.data + packet.size);
        event->syncStatus = packet.syncStatus;
        event->ntpTimeLocal = packet.ntpTimeLocal;
        event->ntpTimeRemote = packet.ntpTimeRemote;
        event->rtpTime = packet.rtpTime;
        event->sequenceNumber = packet.sequenceNumber;
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportFlush(const AudioEventHandler& handler) {
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        event = MakeEvent(kAudioFlush);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportVolume(float volume, const AudioEventHandler& handler) {
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        event = MakeEvent(kAudioVolume);
        event->volume = volume;
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportMetadata(const std::uint8_t* data, std::uint64_t count,
                                                    const AudioEventHandler& handler) {
  if (data == nullptr || count == 0) return kResultInvalidArgument;
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        event = MakeEvent(kAudioMetadata);
        event->payload.assign(data, data + count);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportCoverArt(const std::uint8_t* data, std::uint64_t count,
                                                    const AudioEventHandler& handler) {
  if (data == nullptr || count == 0) return kResultInvalidArgument;
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        event = MakeEvent(kAudioCoverArt);
        event->payload.assign(data, data + count);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportProgress(std::uint32_t start, std::uint32_t current,
                                                    std::uint32_t end,
                                                    const AudioEventHandler& handler) {
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        event = MakeEvent(kAudioProgress);
        event->progressStart = start;
        event->progressCurrent = current;
        event->progressEnd = end;
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportStopped(const AudioEventHandler& handler) {
  return Emit(
      false,
      [&](std::optional<AudioEvent>& event) {
        if (!started_) return kResultOk;  // nothing was playing: no event
        started_ = false;
        event = MakeEvent(kAudioStopped);
        return kResultOk;
      },
      handler);
}

zephcc_result_e SessionAudioChannel::ReportDecoderUnavailable(const AudioEventHandler& handler) {
  return Emit(
      true,
      [&](std::optional<AudioEvent>& event) {
        formatSupported_ = false;
        event = MakeEvent(kAudioDecoderUnavailable);
        return kResultOk;
      },
      handler);
}

void SessionAudioChannel::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  started_ = false;
}

}  // namespace zephcastlane::ios_airplay
