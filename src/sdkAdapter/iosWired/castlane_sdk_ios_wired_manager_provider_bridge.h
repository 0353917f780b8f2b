#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_MANAGER_PROVIDER_BRIDGE_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_MANAGER_PROVIDER_BRIDGE_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>

#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_types.h"
#include "sdkAdapter/iosWired/ios_wired_sdk_start_request.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_ios_wired {

// The bookkeeping half of the iOS wired route: admits USB connect requests, keeps one record
// per session, turns the library's state and error events into manager updates and hands each
// admitted session back as a start request. Lives on the route adapter's thread; no lock.
class CastlaneSdkIosWiredManagerProviderBridge : public QObject {
  Q_OBJECT

 public:
  struct SessionRecord {
    QString sessionId;
    UsbDeviceTypes::DeviceInfo device;
    uint64_t sequence = 0;
    int32_t state = kDeviceRegistered;
    bool startRequested = false;
    bool started = false;
    bool errorReported = false;
    bool finished = false;
  };

  explicit CastlaneSdkIosWiredManagerProviderBridge(QObject* parent = nullptr);
  ~CastlaneSdkIosWiredManagerProviderBridge() override;

  void setPolicyHooks(IosWiredPolicyHooks hooks) { policyHooks_ = std::move(hooks); }
  bool beginConnect(const UsbDeviceTypes::DeviceInfo& device);
  bool handleSdkEvent(const zephcc_event_t& event);
  bool cancelPendingSession(const QString& sessionId);
  bool failSession(const QString& sessionId, int appCompatibleCode, const QString& message);
  void removeSession(const QString& sessionId);
  UsbDeviceTypes::DeviceInfo mergeUsbRefresh(const UsbDeviceTypes::DeviceInfo& device) const;
  bool containsDuplicate(const QString& identityText, const QString& deviceId) const;
  bool hasSession(const QString& sessionId) const { return sessions_.contains(sessionId); }
  bool hasAnySession() const { return !sessions_.isEmpty(); }
  QList<QString> sessionIds() const { return sessions_.keys(); }
  bool hasOtherStartedSession(const QString& sessionId) const;
  QList<qint64> startedSessionStartTimes() const;
  QList<QString> startedSessionsAtOrAfter(quint64 seconds) const;
  void reset();

  static int qualityIdForLevel(int level);
  static int fpsIdForLevel(int level);
  static IosWiredResolution calculateDisplayResolution(int targetSize, IosWiredResolution resolution);
  static int mapSynchronousStartResult(zephcc_result_e result);
  static int mapSdkError(const zephcc_event_t& event);

 signals:
  void signalSdkStartRequested(castlane_sdk_ios_wired::IosWiredSdkStartRequest request);
  void signalManagerUpdate(castlane_sdk_ios_wired::IosWiredManagerUpdate update);

 private:
  QString resolveSessionId(const zephcc_event_t& event) const;
  void requestStart(const QString& sessionId);
  IosWiredSdkStartRequest buildStartRequest(const SessionRecord& record) const;
  IosWiredManagerUpdate buildStateUpdate(const zephcc_event_t& event, SessionRecord& record) const;
  IosWiredManagerUpdate buildErrorUpdate(const zephcc_event_t& event, const SessionRecord& record) const;
  void emitStale(const QString& sessionId);

  IosWiredPolicyHooks policyHooks_;
  QHash<QString, SessionRecord> sessions_;
  QHash<QString, QString> sessionByDeviceId_;
  QHash<QString, QString> sessionByInstanceId_;
  QHash<QString, QString> sessionByIdentityText_;
  QSet<QString> endedSessions_;
  uint64_t sessionSequence_ = 0;
};

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_MANAGER_PROVIDER_BRIDGE_H
