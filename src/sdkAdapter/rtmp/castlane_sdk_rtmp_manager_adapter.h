#ifndef ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_MANAGER_ADAPTER_H
#define ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_MANAGER_ADAPTER_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

#include "sdkAdapter/owned_zephcc_event.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_api.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_receiver_session_adapter.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_types.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_rtmp {

class CastlaneSdkRtmpManagerAdapter;

// The callback's user data: which adapter, for which service object and callback generation.
struct RtmpServiceCallbackContext {
  QPointer<CastlaneSdkRtmpManagerAdapter> adapter;
  zephcc_service_t* service = nullptr;
  uint64_t generation = 0;
};

// Maps a library RTMP error to how the route shows it.
RtmpErrorOutcome mapRtmpError(uint32_t error);

// "brovlive01", "brovlive02", ...: the device name of the publisher with that index.
QString deviceNameForIndex(int index);

// The RTMP ingest route: owns the library service, keeps the receive page's state, admits
// publishing sessions and hands each to a receiver through its session adapter.
class CastlaneSdkRtmpManagerAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkRtmpManagerAdapter(QObject* parent = nullptr);
  CastlaneSdkRtmpManagerAdapter(CastlaneSdkRtmpApi api, QObject* parent = nullptr);
  ~CastlaneSdkRtmpManagerAdapter() override;

  bool start(const RtmpServiceConfig& config);
  bool restart(const RtmpServiceConfig& config);
  void stop();
  bool isStarted() const { return started_; }
  RtmpUiState uiState() const;
  void setPolicyHooks(RtmpPolicyHooks hooks);

  bool closeSession(const CastScreen::TargetDevice& device, zephcc_rtmp_close_reason_e reason);
  void closeAllSessions(zephcc_rtmp_close_reason_e reason);
  void closeStartedSessionsBefore(quint64 startTime);
  bool hasAnySession() const;
  QList<quint64> startedSessionStartTimes() const;
  int sessionCount() const;
  CastlaneSdkRtmpReceiverSessionAdapter* adapterForSession(const QString& sessionId, quint64 generation) const;
  bool sessionAdmissionAllowed(const QString& sessionId, quint64 generation) const;
  // The admission prechecks on the installed hooks: 0, 8 (update first) or 40 (not signed in).
  int evaluateAdmission(const CastScreen::TargetDevice& device) const;

  // The library's event function.
  static void serviceCallback(zephcc_service_t* service, const zephcc_event_t* event, void* user);

 signals:
  void signalUiStateChanged(castlane_sdk_rtmp::RtmpUiState state);
  void signalReceiverSessionStarted(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter* adapter);
  void signalSessionStateChanged(CastScreen::TargetDevice device, int state);
  void signalSessionFinished(CastScreen::TargetDevice device);
  void signalErrorOccurred(CastScreen::TargetDevice device, int appCode);
  void signalReceiverMediaError(CastScreen::TargetDevice device, int appCode);
  void signalSessionTelemetryStarted(QString sessionId, qulonglong sessionGeneration, CastScreen::TargetDevice device);
  void signalSessionTelemetryStopped(QString sessionId, qulonglong sessionGeneration);

 private:
  struct SessionRecord {
    QString sessionId;
    uint64_t sessionGeneration = 0;
    QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter;
    // Packets go this way: the adapter may be destroyed on another thread at any time.
    std::shared_ptr<RtmpMediaPacketDelivery> mediaPacketDelivery;
    CastScreen::TargetDevice device;
    bool ended = false;
    bool errorReported = false;
    bool admissionDecided = false;
    bool admitted = false;
    bool telemetryStopped = false;
    int32_t deviceNameIndex = 0;
    QString playbackUrl;
  };
  // What a session handler carries out of the lock.
  struct SessionHandle {
    QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter;
    CastScreen::TargetDevice device;
    bool created = false;
  };

  bool startRuntime(const RtmpServiceConfig& config, bool restart);
  void releaseService(zephcc_service_t* service);
  void stopLibraryService(zephcc_service_t* service);
  void reportStartError(zephcc_result_e result, int otherCode);

  void handleSdkCallback(const zephcc_event_t& event);
  bool applyServiceGeneration(uint64_t generation);
  void handleServiceReady(const zephcc_event_t& event);
  void handleServiceStopped();
  void handleCodeState(const zephcc_event_t& event, bool withdrawCode);
  void handleFactsChanged(const zephcc_event_t& event);
  void handleError(const zephcc_event_t& event);
  void applyCommonServiceFacts(const zephcc_rtmp_event_facts_t& facts);  // mutex held
  bool applyCodeMutation(const zephcc_rtmp_event_facts_t& facts);        // mutex held
  void emitUiState();

  static QString sessionKey(const QString& sessionId, uint64_t generation);
  SessionRecord* findSession(const QString& sessionId, uint64_t generation);              // mutex held
  const SessionRecord* findSession(const QString& sessionId, uint64_t generation) const;  // mutex held
  SessionRecord* ensureSession(const zephcc_event_t& event, bool& created);              // mutex held
  SessionHandle handleFor(SessionRecord* record, bool created) const;
  int allocateDeviceNameIndex();  // mutex held
  void handleStreamAccepted(const zephcc_event_t& event);
  void handleUrlReady(const zephcc_event_t& event);
  void handleSessionEnded(const zephcc_event_t& event);
  void handleMediaPacket(const zephcc_event_t& event);
  bool completeAdmission(const QString& sessionId, uint64_t generation,
                         QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter, CastScreen::TargetDevice device);
  static int evaluateAdmissionPrechecks(const RtmpPolicyHooks& hooks);
  void finishAllSessionsFromSdk();
  bool submitCloseRequest(const castlane_sdk_rtmp::RtmpCloseRequest& request);
  void emitSessionEnd(QPointer<CastlaneSdkRtmpReceiverSessionAdapter> adapter, CastScreen::TargetDevice device);

  QString resultMessage(zephcc_result_e result) const;

  const CastlaneSdkRtmpApi api_;
  std::atomic<zephcc_service_t*> service_{nullptr};
  std::atomic<uint64_t> callbackGeneration_{0};
  std::atomic<bool> started_{false};
  std::atomic<uint32_t> deliveryMode_{0};

  mutable QMutex mutex_;
  RtmpUiState uiState_;
  std::shared_ptr<RtmpServiceCallbackContext> context_;
  QHash<QString, SessionRecord> sessions_;
  QList<QString> sessionOrder_;  // keys in creation order: "table order" of the sessions
  QSet<QString> finishedSessionKeys_;
  QSet<int> usedDeviceNameIndexes_;
  RtmpPolicyHooks hooks_;
};

}  // namespace castlane_sdk_rtmp

#endif  // ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_MANAGER_ADAPTER_H
