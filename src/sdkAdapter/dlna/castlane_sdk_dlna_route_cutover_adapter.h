#ifndef ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_ROUTE_CUTOVER_ADAPTER_H
#define ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_ROUTE_CUTOVER_ADAPTER_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sdkAdapter/dlna/castlane_sdk_dlna_api.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_manager_provider_bridge.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_media_bridge.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_types.h"
#include "sdkAdapter/session_device_table.h"

namespace castlane_sdk_dlna {

class CastlaneSdkDlnaRouteCutoverAdapter;

// The callback's user data: which adapter, for which service and service generation.
struct DlnaServiceCallbackContext {
  QPointer<CastlaneSdkDlnaRouteCutoverAdapter> adapter;
  zephcc_service_t* service = nullptr;
  uint64_t generation = 0;
};

// The DLNA renderer route: owns the library service, hands its events to the provider and
// media bridges on this object's thread and carries answers, feedback and requests back.
class CastlaneSdkDlnaRouteCutoverAdapter : public QObject {
  Q_OBJECT

 public:
  using ProviderResultDispatcher = std::function<void(std::function<void()>)>;
  // How long `stop` waits for the library's stop sequence before it returns.
  static constexpr auto kStopWait = std::chrono::seconds(2);

  explicit CastlaneSdkDlnaRouteCutoverAdapter(QObject* parent = nullptr);
  CastlaneSdkDlnaRouteCutoverAdapter(CastlaneSdkDlnaRouteCutoverApi api, QObject* parent = nullptr);
  // Stops the route, then waits for every stop sequence still running in the background.
  ~CastlaneSdkDlnaRouteCutoverAdapter() override;

  void setPolicyHooks(DlnaPolicyHooks hooks) { providerBridge_->setPolicyHooks(std::move(hooks)); }
  void setProviderResultDispatcher(ProviderResultDispatcher dispatcher);

  bool start(const DlnaRouteConfig& config);
  bool restart(const DlnaRouteConfig& config);
  void stop();
  bool isStarted() const { return started_; }

  bool startSession(const QString& sessionId);
  bool closeSession(const QString& text);
  bool closeSession(const CastScreen::TargetDevice& device);
  void closeAllSessions();
  bool hasAnySession() const;
  QList<quint64> startedSessionStartTimes() const;
  void closeStartedSessionsBefore(quint64 startTime);
  CastlaneSdkDlnaReceiverSessionAdapter* adapterForSession(const QString& sessionId) const {
    return mediaBridge_->adapterForSession(sessionId);
  }
  CastScreen::TargetDevice deviceForSession(const QString& sessionId) const;

  static void serviceCallback(zephcc_service_t* service, const zephcc_event_t* event, void* user);

 signals:
  void signalManagerUpdate(castlane_sdk_dlna::DlnaManagerUpdate update);
  void signalReceiverSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter);
  void signalSessionTargetDeviceChanged(CastScreen::TargetDevice device);
  void signalServiceError(int appCompatibleCode, QString message);

 private:
  bool startDlna(const DlnaRouteConfig& config, bool restart);
  void releaseService(zephcc_service_t* service);
  int lastAppCompatibleCode(zephcc_service_t* service) const;
  QString resultMessage(zephcc_result_e result) const;
  void dropSessions();
  void handleSdkCallback(const zephcc_event_t& event);
  void submitProviderResult(const castlane_sdk_dlna::DlnaProviderResult& result);
  void submitProviderResultNow(const DlnaProviderResult& result);
  void submitExternalPolicyDisconnect(const DlnaExternalPolicyDisconnect& disconnect);
  void submitExternalPolicyDisconnectNow(const DlnaExternalPolicyDisconnect& disconnect);
  void submitPlayerFeedback(const castlane_sdk_dlna::DlnaPlayerFeedback& feedback);
  bool submitCloseRequest(const castlane_sdk_dlna::DlnaCloseRequest& request);
  void handleManagerUpdate(const castlane_sdk_dlna::DlnaManagerUpdate& update);
  void handleReceiverSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter);
  void handleTargetDeviceChanged(const QString& sessionId, const CastScreen::TargetDevice& device);
  void dispatch(std::function<void()> closure);

  const CastlaneSdkDlnaRouteCutoverApi api_;
  CastlaneSdkDlnaManagerProviderBridge* providerBridge_;
  CastlaneSdkDlnaReceiverMediaBridge* mediaBridge_;

  std::atomic<zephcc_service_t*> service_{nullptr};
  std::atomic<uint64_t> serviceGeneration_{0};
  std::atomic<bool> started_{false};
  std::atomic<bool> restartPending_{false};

  std::mutex contextMutex_;
  std::shared_ptr<DlnaServiceCallbackContext> callbackContext_;  // contextMutex_
  ProviderResultDispatcher dispatcher_;                           // contextMutex_
  std::vector<std::thread> lateStops_;  // stop sequences that outlasted the wait; contextMutex_

  castlane_sdk::SessionDeviceTable sessionDevices_;
};

}  // namespace castlane_sdk_dlna

#endif  // ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_ROUTE_CUTOVER_ADAPTER_H
