#ifndef ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_TYPES_H
#define ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_TYPES_H

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>

#include "services/cast_screen_service_common/cast_screen_types.h"

// The records of the DLNA renderer route between the library, the manager and the receiver.
namespace castlane_sdk_dlna {

// Start and restart settings of the renderer.
struct DlnaRouteConfig {
  QString friendlyName;        // announced on the network; never empty
  uint32_t serviceOption = 0;  // echoed by the library with every admission question
};

// The manager's admission checks; either may be empty.
struct DlnaPolicyHooks {
  std::function<bool()> clientUpdateRequired;  // gate 0: true refuses with 8
  std::function<bool()> userSignedIn;          // gate 1: false or empty refuses with 40
};

// What is known about one admission question.
struct DlnaAdmissionFacts {
  uint64_t requestId = 0;
  uint32_t serviceOption = 0;
  QString sessionId;
  QString rendererId;
  uint64_t generation = 0;
  int32_t gate = 0;
  int32_t attempt = 0;
  bool soapSuccessSent = false;
};

// The answer to one admission question.
struct DlnaProviderResult {
  uint32_t kind = 0;
  uint64_t requestId = 0;
  int32_t status = 0;  // a zephcc_result_e
  int32_t appCompatibleCode = 0;
  QString message;
};

// One session change for the wired cast manager; it acts on the flags.
struct DlnaManagerUpdate {
  bool valid = false;
  bool stateChanged = false;
  bool errorOccurred = false;
  bool sessionFinished = false;
  bool sessionConnected = false;
  bool noOtherActiveSession = false;
  bool suppressed = false;
  bool startDetailUpload = false;
  bool stopDetailUpload = false;
  bool connectionSucceeded = false;
  QString sessionId;
  CastScreen::TargetDevice device;
  int32_t state = 0;
  int32_t appCompatibleCode = 0;
  QString message;
};

// The route's request that the library disconnect a session for a policy reason.
struct DlnaExternalPolicyDisconnect {
  QString sessionId;
  uint64_t generation = 0;
  int32_t appCompatibleCode = 0;
  bool notify = true;
  QString reason;
};

// A receiver's report on the media of a session.
struct DlnaPlayerFeedback {
  QString sessionId;
  quint64 generation = 0;
  int kind = 0;  // 0 loaded, 1 media info, 2 finished
  QString uri;
  qint64 durationMs = 0;
  qint64 positionMs = 0;
  int playState = 0;
};

// A receiver's request to drop its session after a media error.
struct DlnaReceiverDisconnect {
  QString sessionId;
  quint64 generation = 0;
  int appCompatibleCode = 0;
  bool notify = true;
  QString reason;
};

// A receiver's request to close its session.
struct DlnaCloseRequest {
  QString sessionId;
  quint64 generation = 0;
};

}  // namespace castlane_sdk_dlna

Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaAdmissionFacts)
Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaProviderResult)
Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaManagerUpdate)
Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaExternalPolicyDisconnect)
Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaPlayerFeedback)
Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaReceiverDisconnect)
Q_DECLARE_METATYPE(castlane_sdk_dlna::DlnaCloseRequest)

#endif  // ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_TYPES_H
