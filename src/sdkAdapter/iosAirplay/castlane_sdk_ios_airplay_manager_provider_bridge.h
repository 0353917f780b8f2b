#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_MANAGER_PROVIDER_BRIDGE_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_MANAGER_PROVIDER_BRIDGE_H

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_types.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_ios_airplay {

// Answers the AirPlay admission and capability questions with the manager's policy, keeps one
// record per admitted session, hands each admitted session to the media bridge and answers the
// library only once the hand-over is acknowledged; reports session changes to the manager.
// Used on one thread only.
class CastlaneSdkIosAirPlayManagerProviderBridge : public QObject {
  Q_OBJECT

 public:
  struct BonjourUpdate {
    bool ready = false;
    bool needsRepair = false;
    int32_t state = 0;
  };

  explicit CastlaneSdkIosAirPlayManagerProviderBridge(QObject* parent = nullptr);

  void setPolicyHooks(IosAirPlayPolicyHooks hooks) { policyHooks_ = std::move(hooks); }
  bool handleProviderRequest(const zephcc_event_t& event);
  bool handleSdkEvent(const zephcc_event_t& event);
  bool acknowledgeSessionHandoff(const QString& sessionId, bool accepted, int appCompatibleCode,
                                 const QString& message);
  void reset();
  bool hasPendingAdmission(const QString& sessionId) const;
  int pendingAdmissionCount() const { return static_cast<int>(awaitingHandoff_.size()); }

  static QString sessionIdForEvent(const zephcc_event_t& event);
  static int qualityIdForLevel(int level);
  static int fpsIdForLevel(int level);
  static BonjourUpdate buildBonjourUpdate(int dnsSdState);
  static bool shouldRestartForHostNameChange(bool skip, const QString& current, const QString& next);

 signals:
  void signalProviderResultReady(castlane_sdk_ios_airplay::IosAirPlayProviderResult result);
  void signalSessionHandoffRequested(castlane_sdk_ios_airplay::IosAirPlayAdmissionFacts facts,
                                     CastScreen::TargetDevice device);
  void signalManagerUpdate(castlane_sdk_ios_airplay::IosAirPlayManagerUpdate update);

 private:
  struct AdmissionDecision {
    bool accepted = false;
    int32_t status = 0;
    int32_t appCompatibleCode = 0;
    QString message;
  };
  struct SessionRecord {
    IosAirPlayAdmissionFacts facts;
    CastScreen::TargetDevice device;
    int32_t state = 0;
    bool handoffAcknowledged = false;
    bool started = false;
  };

  bool parseAdmissionFacts(const zephcc_event_t& event, IosAirPlayAdmissionFacts* facts) const;
  AdmissionDecision evaluateAdmission(const IosAirPlayAdmissionFacts& facts, const QString& token) const;
  bool finishAdmission(const IosAirPlayAdmissionFacts& facts, const QString& token, const AdmissionDecision& decision);
  void emitAdmissionResult(const IosAirPlayAdmissionFacts& facts, int32_t status, int32_t code, QString message);
  IosAirPlayProviderResult buildCapabilityResult(const zephcc_event_t& event) const;
  QString resolveSessionId(const zephcc_event_t& event) const;
  bool isTerminalEvent(const zephcc_event_t& event) const;
  IosAirPlayManagerUpdate buildStateUpdate(const zephcc_event_t& event, const QString& sessionId,
                                           const SessionRecord& record) const;
  IosAirPlayManagerUpdate buildErrorUpdate(const zephcc_event_t& event, const QString& sessionId,
                                           const SessionRecord& record) const;
  bool hasOtherStartedSession(const QString& sessionId) const;
  void rememberSession(const SessionRecord& record);
  void removeSession(const QString& sessionId);

  IosAirPlayPolicyHooks policyHooks_;
  QHash<QString, SessionRecord> sessions_;
  QHash<uint64_t, QString> awaitingHandoff_;
  QHash<QString, QString> deviceIndex_;
  QHash<QString, QString> connectionIndex_;
  QSet<QString> closedSessions_;
};

}  // namespace castlane_sdk_ios_airplay

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_MANAGER_PROVIDER_BRIDGE_H
