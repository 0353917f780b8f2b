#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_TYPES_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_TYPES_H

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "services/cast_screen_service_common/cast_screen_types.h"

// The records of the AirPlay receive route between the library, the manager and the receiver.
namespace castlane_sdk_ios_airplay {

// Caps the media settings give for a frame-rate id and a quality id.
struct IosAirPlayMediaPolicyResult {
  int32_t maxFps = 0;           // 0 or less: no cap
  int32_t targetBitRate = 0;    // not read by the route
  int32_t resolutionLimit = 0;  // short-edge cap in pixels; 0: none
};

// Native screen size of a sender model; 0 or less in either means unknown.
struct IosAirPlayResolution {
  int32_t width = 0;
  int32_t height = 0;
};

// The manager's admission and media policy; any member may be empty.
struct IosAirPlayPolicyHooks {
  std::function<bool()> serviceStarted;
  std::function<bool()> clientUpdateRequired;
  std::function<bool()> clientVersionLimited;
  std::function<bool()> userSignedIn;
  std::function<bool()> castingAllowed;
  std::function<bool(const QString& key)> deviceCastingOverWire;
  std::function<int(const QString& deviceId)> clarityLevel;
  std::function<int(const QString& deviceId)> fpsLevel;
  std::function<IosAirPlayMediaPolicyResult(int fpsId, int qualityId)> mediaPolicy;
  std::function<IosAirPlayResolution(const QString& model)> resolutionForModel;
};

// What the library's admission question says about the sender.
struct IosAirPlayAdmissionFacts {
  uint64_t requestId = 0;
  QString connectionId;
  QString sessionId;
  QString deviceId;
  QString model;
  QString name;
  QString duplicateKey;
};

// The answer to one provider question.
struct IosAirPlayProviderResult {
  uint32_t kind = 0;  // 12 admission, 13 capability
  uint64_t requestId = 0;
  int32_t status = 0;  // a zephcc_result_e
  int32_t appCompatibleCode = 0;
  QString message;
  QByteArray payload;  // capability answers: UTF-8 JSON
};

enum class IosAirPlayManagerAction : int32_t {
  None = 0,
  ServiceError = 5,
  DecoderError = 6,
  SessionError = 7,
};

inline QDataStream& operator<<(QDataStream& out, IosAirPlayManagerAction action) {
  return out << static_cast<int32_t>(action);
}
inline QDataStream& operator>>(QDataStream& in, IosAirPlayManagerAction& action) {
  int32_t value = 0;
  in >> value;
  action = static_cast<IosAirPlayManagerAction>(value);
  return in;
}

// One session change for the wired cast manager; it acts on the flags.
struct IosAirPlayManagerUpdate {
  bool valid = false;
  bool stateChanged = false;
  bool errorOccurred = false;
  bool sessionFinished = false;
  bool sessionRemoved = false;
  bool checkHostName = false;
  bool startDetailUpload = false;
  bool stopTelemetry = false;
  bool preventSleep = false;
  bool noOtherActiveSession = false;
  bool suppressed = false;
  bool closedSessionEvent = false;
  QString sessionId;
  CastScreen::TargetDevice device;
  int32_t state = 0;
  int32_t appCompatibleCode = 0;
  QString message;
  IosAirPlayManagerAction action = IosAirPlayManagerAction::None;
};

// Start and restart settings of the AirPlay receiver.
struct IosAirPlayRouteConfig {
  QString serviceName;
  QString optionalText;
  std::array<uint32_t, 4> listenerParameters{};
  uint32_t protocolLogLevel = 0;
};

// How the receiver of one session starts.
struct IosAirPlayReceiverInitialization {
  QString sessionId;
  CastScreen::TargetDevice device;
  uint32_t renderContextType = 0;
  uint32_t renderContextArgument = 0;
  uint32_t audioOffset = 0;
  uint32_t audioCodecId = 0;
  uint32_t audioFormat = 0;
};

// One receiver start step.
struct IosAirPlayReceiverInitOperation {
  enum Step : int32_t {
    ApplyDeviceIdentity = 0,
    SetConnectType = 1,
    CreateWindow = 2,
    InitializeReceiver = 3,
    SetAudioOffset = 4,
    SetAudioCodecId = 5,
    SetAudioFormat = 6,
    CheckMediaProcess = 7,
  };
  int32_t step = 0;
  int32_t value = 0;
  int32_t secondValue = 0;

  bool operator==(const IosAirPlayReceiverInitOperation&) const = default;
};

}  // namespace castlane_sdk_ios_airplay

Q_DECLARE_METATYPE(castlane_sdk_ios_airplay::IosAirPlayAdmissionFacts)
Q_DECLARE_METATYPE(castlane_sdk_ios_airplay::IosAirPlayProviderResult)
Q_DECLARE_METATYPE(castlane_sdk_ios_airplay::IosAirPlayManagerAction)
Q_DECLARE_METATYPE(castlane_sdk_ios_airplay::IosAirPlayManagerUpdate)

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_TYPES_H
