#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_ROUTE_CUTOVER_ADAPTER_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_ROUTE_CUTOVER_ADAPTER_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_api.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_manager_provider_bridge.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_media_bridge.h"

namespace castlane_sdk_ios_wired {

// What the library asks while it opens a device, and what the host answers (event-free C
// records passed to the start-up facts provider).
struct IosWiredUsbStartupQuery {
  uint32_t size;  // 32
  uint32_t reserved;
  const char* instanceId;
  const char* serialNumber;
  uint32_t vendorId;
  uint32_t productId;
};
static_assert(sizeof(IosWiredUsbStartupQuery) == 32);

struct IosWiredUsbStartupFacts {
  uint32_t size;  // 16
  int32_t state;
  uint8_t busy;
  uint8_t reserved[3];
  int32_t problemCode;
};
static_assert(sizeof(IosWiredUsbStartupFacts) == 16);

// The iOS wired receive route: the single owner of the library service and of one library
// session per admitted USB device. Handles every library event on the library's thread.
class CastlaneSdkIosWiredRouteCutoverAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkIosWiredRouteCutoverAdapter(QObject* parent = nullptr);
  CastlaneSdkIosWiredRouteCutoverAdapter(CastlaneSdkIosWiredRouteCutoverApi api, QObject* parent = nullptr);
  ~CastlaneSdkIosWiredRouteCutoverAdapter() override;

  bool start();
  void stop();
  bool isStarted() const { return started_; }
  void setPolicyHooks(const IosWiredPolicyHooks& hooks);
  void setReceiverInitializer(CastlaneSdkIosWiredReceiverMediaBridge::ReceiverInitializer initializer) {
    mediaBridge_->setReceiverInitializer(std::move(initializer));
  }
  bool connectDevice(const UsbDeviceTypes::DeviceInfo& device);
  // Stops a casting session and cancels a starting one; a session without a library session
  // is still being admitted and is cancelled in the provider bridge (on this object's thread:
  // asked from another thread, that cancel is queued and the answer is true).
  bool closeSession(const QString& sessionId);
  bool closeSession(const CastScreen::TargetDevice& device) { return closeSession(findSessionId(device)); }
  QString findSessionId(const CastScreen::TargetDevice& device) const;
  void closeAllSessions();
  bool hasAnySession() const;
  bool containsDuplicate(const QString& identityText, const QString& deviceId) const {
    return providerBridge_->containsDuplicate(identityText, deviceId);
  }
  UsbDeviceTypes::DeviceInfo mergeUsbRefresh(const UsbDeviceTypes::DeviceInfo& device) const {
    return providerBridge_->mergeUsbRefresh(device);
  }
  QList<qint64> startedSessionStartTimes() const { return providerBridge_->startedSessionStartTimes(); }
  void closeStartedSessionsBefore(quint64 startTime);
  QString resultMessage(zephcc_result_e result) const;

  CastlaneSdkIosWiredManagerProviderBridge* providerBridge() const { return providerBridge_; }
  CastlaneSdkIosWiredReceiverMediaBridge* mediaBridge() const { return mediaBridge_; }

  static void serviceCallback(zephcc_service_t* service, const zephcc_event_t* event, void* user);
  static zephcc_result_e usbStartupFactsProvider(const IosWiredUsbStartupQuery* query, IosWiredUsbStartupFacts* facts,
                                                 void* user);

 signals:
  void signalManagerUpdate(castlane_sdk_ios_wired::IosWiredManagerUpdate update);
  void signalReceiverInitializationFailed(QString sessionId);
  void signalMediaError(QString sessionId, CastScreen::TargetDevice device, int error);
  void signalVideoOrientationRequested(QString sessionId, int orientation);
  void signalServiceError(zephcc_result_e result, QString message);

 private:
  struct RouteSession {
    IosWiredSdkStartRequest request;
    zephcc_session_t* session = nullptr;
    int32_t deviceState = kDeviceRegistered;
    bool closeRequested = false;
    bool terminal = false;
    bool destroyScheduled = false;
  };

  void handleSdkStartRequest(const IosWiredSdkStartRequest& request);
  void handleManagerUpdate(const IosWiredManagerUpdate& update);
  void handleMediaError(const QString& sessionId, int error);
  bool handleReceiverInitializationFailed(const QString& sessionId);
  void handleSdkCallback(const zephcc_event_t& event);
  void logEvent(const zephcc_event_t& event) const;
  QString resolveSessionId(const zephcc_event_t& event) const;
  void scheduleSessionDestroy(const QString& sessionId);
  void failStart(const QString& sessionId, zephcc_result_e result, zephcc_session_t* session);

  const CastlaneSdkIosWiredRouteCutoverApi api_;
  CastlaneSdkIosWiredManagerProviderBridge* providerBridge_;
  CastlaneSdkIosWiredReceiverMediaBridge* mediaBridge_;
  std::atomic<zephcc_service_t*> service_{nullptr};
  std::atomic<bool> started_{false};
  std::atomic<bool> stopping_{false};
  mutable QMutex mutex_;
  QHash<QString, RouteSession> sessions_;  // mutex_
  std::function<IosWiredUsbStartupAnswer(const UsbDeviceTypes::DeviceInfo&)> usbStartupFactsHook_;  // mutex_
};

}  // namespace castlane_sdk_ios_wired

Q_DECLARE_METATYPE(zephcc_result_e)

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_ROUTE_CUTOVER_ADAPTER_H
