#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"

#include <limits>

#include "base/log_msg.h"
#include "sdkAdapter/iosWired/ios_wired_event_facts.h"

namespace castlane_sdk_ios_wired {

namespace {

// Media actions of the route's facts part.
enum MediaAction : uint32_t {
  kVideoConfig = 1,
  kVideoFrame = 2,
  kVideoKeyFrame = 3,
  kAudioFormat = 4,
  kAudioVolume = 5,
  kAudioFrame = 6,
  kMediaMarker = 7,
  kAudioEnd = 8,
  kAudioMetadata = 9,
  kAudioArtwork = 10,
  kAudioFlush = 11,
  kVideoEnd = 12,
};

QByteArray copyBuffer(const char* buffer, int size) {
  return (buffer != nullptr && size > 0) ? QByteArray(buffer, size) : QByteArray();
}

}  // namespace

CastlaneSdkIosWiredReceiverSessionAdapter::CastlaneSdkIosWiredReceiverSessionAdapter(QObject* parent)
    : QObject(parent) {}

bool CastlaneSdkIosWiredReceiverSessionAdapter::configure(const IosWiredReceiverInitialization& initialization) {
  if (configured_ || terminal_ || initialization.sessionId.isEmpty() || initialization.deviceId.isEmpty()) return false;
  initialization_ = initialization;
  configured_ = true;
  return true;
}

bool CastlaneSdkIosWiredReceiverSessionAdapter::acceptsEvent(const zephcc_event_t& event) const {
  if (!configured_ || event.size < 12 || event.route != kIosWiredRoute) return false;
  const QString sessionId = sessionText(event);
  if (!sessionId.isEmpty()) return sessionId == initialization_.sessionId;
  const QString deviceId = deviceText(event);
  if (!deviceId.isEmpty()) return deviceId == initialization_.deviceId;
  return false;
}

bool CastlaneSdkIosWiredReceiverSessionAdapter::handleSdkEvent(const zephcc_event_t& event) {
  if (!acceptsEvent(event)) return false;
  if (terminal_) return true;
  switch (event.type) {
    case ZEPHCC_EVENT_STATE:
      if (!isTerminalState(newState(event))) return false;
      finish();
      return true;
    case ZEPHCC_EVENT_MEDIA_PACKET: return handleMediaEvent(event);
    case ZEPHCC_EVENT_ERROR:
      if (!errorTerminal(event)) return false;
      finish();
      return true;
    default: return false;
  }
}

QByteArray CastlaneSdkIosWiredReceiverSessionAdapter::copyPayload(const zephcc_event_t& event) {
  const auto* data = eventField<const void*>(event, offsetof(zephcc_event_t, media.data));
  const uint64_t length = eventField<uint64_t>(event, offsetof(zephcc_event_t, media.length));
  if (data == nullptr || length == 0) return {};
  // Cutting a longer length to 32 bits would hand on a wrong part of the packet: drop it whole.
  if (length > uint64_t{std::numeric_limits<int32_t>::max()}) {
    LOG(WARNING) << "iOS wired media payload dropped, length" << length;
    return {};
  }
  return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(length));
}

bool CastlaneSdkIosWiredReceiverSessionAdapter::handleMediaEvent(const zephcc_event_t& event) {
  const QByteArray payload = copyPayload(event);
  switch (factsField<uint32_t>(event, kFactsAction)) {
    case kVideoConfig:
    case kMediaMarker: return true;
    case kVideoFrame:
    case kVideoKeyFrame:
      if (!payload.isEmpty()) emit signalVideoData(payload);
      return true;
    case kAudioFormat:
      audioFormatReady_ = true;
      emit signalInitAudioFormat(factsField<int32_t>(event, kFactsAudioChannels),
                                 factsField<int32_t>(event, kFactsSampleRate));
      return true;
    case kAudioVolume: emit signalAudioSetVolume(factsField<int32_t>(event, kFactsVolume)); return true;
    case kAudioFrame:
      if (audioFormatReady_ && !payload.isEmpty()) emit signalAudioData(payload);
      return true;
    case kAudioEnd: emit signalAudioEnd(); return true;
    case kAudioMetadata:
      if (!payload.isEmpty()) emit signalAudioMetadata(payload);
      return true;
    case kAudioArtwork:
      if (!payload.isEmpty()) emit signalAudioArtwork(payload);
      return true;
    case kAudioFlush: emit signalAudioFlush(); return true;
    case kVideoEnd: emit signalVideoEnd(); return true;
    default: return false;
  }
}

bool CastlaneSdkIosWiredReceiverSessionAdapter::handleTerminalEvent() {
  finish();
  return true;
}

void CastlaneSdkIosWiredReceiverSessionAdapter::finish() {
  if (!terminal_.exchange(true)) emit signalSessionFinished();
}

// ---- receiver requests ------------------------------------------------------------------------

void CastlaneSdkIosWiredReceiverSessionAdapter::requestClose(CastScreen::CastScreenCloseFlag closeFlag) {
  if (!acceptsRequests() || closeRequested_.exchange(true)) return;
  emit signalCloseRequested(closeFlag);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::requestVideoOrientation(int orientation) {
  if (acceptsRequests()) emit signalVideoOrientationRequested(orientation);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::requestMediaError(int error) {
  if (acceptsRequests()) emit signalMediaErrorRequested(error);
}

// ---- direct delivery ------------------------------------------------------------------------------

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioFormat(int channels, int sampleRate) {
  if (terminal_) return;
  audioFormatReady_ = true;
  emit signalInitAudioFormat(channels, sampleRate);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioData(const char* buffer, int size) {
  if (terminal_ || !audioFormatReady_) return;
  const QByteArray data = copyBuffer(buffer, size);
  if (!data.isEmpty()) emit signalAudioData(data);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioEnd() {
  if (!terminal_) emit signalAudioEnd();
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioVolume(int value) {
  if (!terminal_) emit signalAudioSetVolume(value);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioMetadata(const char* buffer, int size) {
  const QByteArray data = copyBuffer(buffer, size);
  if (!terminal_ && !data.isEmpty()) emit signalAudioMetadata(data);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioArtwork(const char* buffer, int size) {
  const QByteArray data = copyBuffer(buffer, size);
  if (!terminal_ && !data.isEmpty()) emit signalAudioArtwork(data);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyAudioFlush() {
  if (!terminal_) emit signalAudioFlush();
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyVideoData(const char* buffer, int size) {
  const QByteArray data = copyBuffer(buffer, size);
  if (!terminal_ && !data.isEmpty()) emit signalVideoData(data);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::deliverLegacyVideoEnd() {
  if (!terminal_) emit signalVideoEnd();
}

void CastlaneSdkIosWiredReceiverSessionAdapter::finishLegacySession() {
  if (!terminal_) finish();
}

}  // namespace castlane_sdk_ios_wired
