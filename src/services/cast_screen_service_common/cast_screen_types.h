#ifndef ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_CAST_SCREEN_TYPES_H
#define ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_CAST_SCREEN_TYPES_H

#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>

// The records every cast route fills for the receivers and the wired cast manager.
namespace CastScreen {

// How a session reaches this computer (the values other components store and compare).
enum Type : int32_t {
  Default = 2,
  AirPlay = 3,
  IosWired = 4,
  Dlna = 5,
  Rtmp = 14,
};

// The remote device of one cast session; passed by value in signals.
struct TargetDevice {
  int32_t deviceType = -1;
  QString deviceId;
  QString deviceName;
  QString identityText;      // the text that identifies the same device across sessions
  QString connectSessionID;  // a UUID without braces, or the route's session id
  QString extraText;         // not used by the receive routes
  int32_t connectType = Default;
  int32_t state = 0;         // 3 and 4 count as started
  int32_t castMode = 0;
  int32_t castScreenOrientation = 0;
  int64_t startTime = 0;     // whole seconds since the epoch; 0 until started

  bool operator==(const TargetDevice&) const = default;
};

// A session in state 3 or 4 counts as started.
inline bool isSessionStarted(const TargetDevice& device) { return device.state == 3 || device.state == 4; }

// Why a receiver asks its session to close; the route adapters pass it on unread.
enum class CastScreenCloseFlag : int32_t {
  UserClose = 0,
  RemoteClose = 1,
  ErrorClose = 2,
};

// One AirPlay television on the local network: its cast-session part, then where it listens.
struct AirplayTVDevice : TargetDevice {
  QString address;
  QString extraAddressText;
  int64_t extraNumber = 0;
  uint16_t port = 0;
};

// Registers the records under the names queued connections look up.
inline void registerCastScreenMetaTypes() {
  qRegisterMetaType<TargetDevice>("CastScreen::TargetDevice");
  qRegisterMetaType<CastScreenCloseFlag>("CastScreen::CastScreenCloseFlag");
  qRegisterMetaType<AirplayTVDevice>("CastScreen::AirplayTVDevice");
  qRegisterMetaType<QList<AirplayTVDevice>>("QList<CastScreen::AirplayTVDevice>");
}

}  // namespace CastScreen

Q_DECLARE_METATYPE(CastScreen::TargetDevice)
Q_DECLARE_METATYPE(CastScreen::CastScreenCloseFlag)
Q_DECLARE_METATYPE(CastScreen::AirplayTVDevice)

#endif  // ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_CAST_SCREEN_TYPES_H
