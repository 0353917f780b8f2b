#ifndef ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_MANAGER_PROVIDER_BRIDGE_H
#define ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_MANAGER_PROVIDER_BRIDGE_H

#include <QHash>
#include <QObject>
#include <QString>

#include "sdkAdapter/dlna/castlane_sdk_dlna_types.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_dlna {

// Answers the renderer's admission questions with the manager's checks, keeps one record per
// session and reports every session change to the manager as an update record. One thread.
class CastlaneSdkDlnaManagerProviderBridge : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkDlnaManagerProviderBridge(QObject* parent = nullptr);
  ~CastlaneSdkDlnaManagerProviderBridge() override;

  void setPolicyHooks(DlnaPolicyHooks hooks);
  bool handleProviderRequest(const zephcc_event_t& event);
  bool handleSdkEvent(const zephcc_event_t& event);
  void reset();
  bool hasSession(const QString& sessionId) const { return sessions_.contains(sessionId); }
  void removeSession(const QString& sessionId) { sessions_.remove(sessionId); }
  bool hasOtherStartedSession(const QString& sessionId) const;

  // The manager's state for a library session state: 1 gives 7, 2 to 6 keep their value.
  static int mapDlnaState(uint32_t state);
  // The error part's code, else 40002 or 40003 for a peer that canceled or closed, else 0.
  static int normalizedErrorCode(const zephcc_event_t& event);

 signals:
  void signalProviderResultReady(castlane_sdk_dlna::DlnaProviderResult result);
  void signalManagerUpdate(castlane_sdk_dlna::DlnaManagerUpdate update);

 private:
  struct SessionRecord {
    QString sessionId;
    QString rendererId;
    CastScreen::TargetDevice device;
    uint64_t generation = 0;
    int32_t lastState = 0;
    int32_t policyErrorCode = 0;
    bool started = false;
    bool closed = false;
    bool generationReported = false;
    uint64_t reportedGeneration = 0;
  };

  SessionRecord& ensureSession(const zephcc_event_t& event);
  bool evaluateAdmission(const DlnaAdmissionFacts& facts, DlnaProviderResult* result) const;
  void emitPolicyError(SessionRecord& record, const DlnaProviderResult& result);
  DlnaManagerUpdate buildStateUpdate(const zephcc_event_t& event, SessionRecord& record);
  DlnaManagerUpdate buildErrorUpdate(const zephcc_event_t& event, SessionRecord& record) const;
  DlnaManagerUpdate buildCloseUpdate(const zephcc_event_t& event, SessionRecord& record) const;

  DlnaPolicyHooks policyHooks_;
  QHash<QString, SessionRecord> sessions_;
  QHash<QString, uint64_t> closedSessions_;
};

}  // namespace castlane_sdk_dlna

#endif  // ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_MANAGER_PROVIDER_BRIDGE_H
