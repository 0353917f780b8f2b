#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_receiver_session_adapter.h"

#include <limits>

#include "sdkAdapter/iosAirplay/airplay_event_facts.h"
#include "sdkAdapter/iosAirplay/ios_airplay_receiver_initialization.h"

namespace castlane_sdk_ios_airplay {

namespace {

enum AirPlayKind : uint32_t {
  kAudioSetup = 4,
  kAudioPacket = 5,
  kAudioFlush = 6,
  kVolume = 7,
  kMetadata = 8,
  kArtwork = 9,
  kProgress = 10,
  kAudioEnd = 11,
  kAudioCodecUnsupported = 12,
  kAudioDecoderUnavailable = 13,
  kVideoCodec = 14,
  kVideoSize = 15,
  kVideoPaused = 16,
  kVideoResumed = 17,
  kVideoPacket = 18,
  kVideoEnded = 19,
  kVideoChannelFault = 21,
};
constexpr uint32_t kMirroring = 1;
constexpr uint32_t kAudioOnly = 2;

// A payload the receiver can take; one beyond a 32-bit signed length is dropped whole.
QByteArray payloadOf(const zephcc_event_t& event) {
  const uint64_t length = event.media.length;
  if (event.media.data == nullptr || length == 0 || length > uint64_t{std::numeric_limits<int32_t>::max()}) return {};
  return QByteArray(static_cast<const char*>(event.media.data), static_cast<qsizetype>(length));
}

uint32_t videoCodecOf(const zephcc_event_t& event) {
  const uint32_t codec = event.media.param3;
  return codec == 1 || codec == 2 ? codec : 0;
}

}  // namespace

CastlaneSdkIosAirPlayReceiverSessionAdapter::CastlaneSdkIosAirPlayReceiverSessionAdapter(QObject* parent)
    : QObject(parent) {
  CastScreen::registerCastScreenMetaTypes();
}

bool CastlaneSdkIosAirPlayReceiverSessionAdapter::configure(const IosAirPlayAdmissionFacts& facts,
                                                           const CastScreen::TargetDevice& device) {
  if (configured_ || terminal_) return false;
  if (!buildReceiverInitialization(facts, device, &initialization_)) return false;
  configured_ = true;
  return true;
}

bool CastlaneSdkIosAirPlayReceiverSessionAdapter::acceptsEvent(const zephcc_event_t& event) const {
  if (!configured_ || event.route != ZEPHCC_ROUTE_IOS_AIRPLAY) return false;
  const QString own = airPlayText(event.session_key);
  if (!own.isEmpty()) return own == initialization_.sessionId;
  const QString device = airPlayText(event.peer_key);
  return !device.isEmpty() && device == initialization_.device.deviceId;
}

bool CastlaneSdkIosAirPlayReceiverSessionAdapter::handleSdkEvent(const zephcc_event_t& event) {
  if (!acceptsEvent(event)) return false;
  if (terminal_) return true;
  switch (event.type) {
    case ZEPHCC_EVENT_STATE:
      return event.state >= 10 && event.state <= 12 ? handleTerminalEvent(event) : false;
    case ZEPHCC_EVENT_ERROR:
      return errorFatal(event) ? handleTerminalEvent(event) : false;
    default:
      break;
  }
  if (airPlayKind(event) == kAirPlayKindTerminal) return handleTerminalEvent(event);
  if (event.type == ZEPHCC_EVENT_MEDIA_PACKET && event.ios_airplay.size >= 12) return handleMediaEvent(event);
  return false;
}

bool CastlaneSdkIosAirPlayReceiverSessionAdapter::handleTerminalEvent(const zephcc_event_t& /*event*/) {
  terminal_ = true;
  emit signalSessionFinished();
  return true;
}

void CastlaneSdkIosAirPlayReceiverSessionAdapter::changeCastMode(uint32_t mode) {
  if (castMode_.exchange(mode) != mode) emit signalCastModeChanged(static_cast<int>(mode));
}

bool CastlaneSdkIosAirPlayReceiverSessionAdapter::handleMediaEvent(const zephcc_event_t& event) {
  const zephcc_ios_airplay_event_facts_t& facts = event.ios_airplay;
  const QByteArray payload = payloadOf(event);
  const int codec = static_cast<int>(event.media.param3);
  switch (facts.event_kind) {
    case kAudioSetup: emit signalAudioInitialize(codec); break;
    case kAudioPacket:
      if (!payload.isEmpty()) emit signalAudioData(codec, payload);
      break;
    case kAudioFlush: emit signalAudioFlush(); break;
    case kVolume: emit signalAudioSetVolume(facts.volume); break;
    case kMetadata:
      changeCastMode(kAudioOnly);
      if (!payload.isEmpty()) emit signalAudioMetadata(payload);
      break;
    case kArtwork:
      changeCastMode(kAudioOnly);
      if (!payload.isEmpty()) emit signalAudioArtwork(payload);
      break;
    case kProgress: emit signalAudioProgress(facts.progress_start, facts.progress_current, facts.progress_end); break;
    case kAudioEnd: emit signalAudioEnd(); break;
    case kAudioCodecUnsupported:
    case kAudioDecoderUnavailable:
      emit signalReceiverError(errorPartComplete(event) ? static_cast<int>(event.error.detail_code) : 0,
                               airPlayText(event.error.message));
      break;
    case kVideoCodec:
      videoCodec_ = videoCodecOf(event);
      emit signalVideoCodec(static_cast<int>(videoCodec_.load()));
      break;
    case kVideoSize: emit signalVideoSize(facts.source_width, facts.source_height, facts.width, facts.height); break;
    case kVideoPaused: emit signalVideoPaused(); break;
    case kVideoResumed: emit signalVideoResumed(); break;
    case kVideoPacket: {
      changeCastMode(kMirroring);
      const uint32_t packetCodec = videoCodecOf(event);
      if (packetCodec != 0) {
        if (videoCodec_.exchange(packetCodec) != packetCodec) emit signalVideoCodec(static_cast<int>(packetCodec));
      } else if (videoCodec_ == 0) {
        emit signalVideoCodec(0);
        break;
      }
      if (!payload.isEmpty()) emit signalVideoData(payload);
      break;
    }
    case kVideoEnded: emit signalVideoEnded(); break;
    case 20:
    case kVideoChannelFault: break;
    default: return false;
  }
  return true;
}

void CastlaneSdkIosAirPlayReceiverSessionAdapter::updateCastMode(int castMode) {
  changeCastMode(static_cast<uint32_t>(castMode));
}

void CastlaneSdkIosAirPlayReceiverSessionAdapter::requestClose() {
  if (!live()) return;
  locallyClosed_ = true;
  terminal_ = true;
  emit signalCloseRequested(sessionId());
}

void CastlaneSdkIosAirPlayReceiverSessionAdapter::reportDecoderUnavailable(int appCompatibleCode) {
  if (!live()) return;
  emit signalReceiverError(appCompatibleCode, QStringLiteral("ios airplay audio decoder unavailable"));
  emit signalDecoderUnavailableRequested(sessionId(), appCompatibleCode);
}

void CastlaneSdkIosAirPlayReceiverSessionAdapter::finishForRouteStop() {
  if (!live()) return;
  terminal_ = true;
  emit signalSessionFinished();
}

void CastlaneSdkIosAirPlayReceiverSessionAdapter::requestMediaError(int error) {
  if (!live()) return;
  emit signalMediaErrorRequested(sessionId(), initialization_.device, error);
}

}  // namespace castlane_sdk_ios_airplay
