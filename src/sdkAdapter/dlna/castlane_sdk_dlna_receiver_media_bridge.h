#ifndef ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_RECEIVER_MEDIA_BRIDGE_H
#define ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_RECEIVER_MEDIA_BRIDGE_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_session_adapter.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_types.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_dlna {

// Keeps one receiver session adapter per DLNA session, turns metadata and player commands
// into calls on it and forwards its feedback and requests. Lives on the route adapter's thread.
class CastlaneSdkDlnaReceiverMediaBridge : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkDlnaReceiverMediaBridge(QObject* parent = nullptr);

  bool handleSdkEvent(const zephcc_event_t& event);
  CastlaneSdkDlnaReceiverSessionAdapter* adapterForSession(const QString& sessionId) const {
    return sessions_.value(sessionId).data();
  }
  int sessionCount() const { return static_cast<int>(sessions_.size()); }
  void reset();

 signals:
  void signalSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter);
  void signalPlayerFeedbackReady(castlane_sdk_dlna::DlnaPlayerFeedback feedback);
  void signalDisconnectRequested(castlane_sdk_dlna::DlnaReceiverDisconnect disconnect);
  void signalCloseRequested(castlane_sdk_dlna::DlnaCloseRequest request);

 private:
  CastlaneSdkDlnaReceiverSessionAdapter* ensureSession(const zephcc_event_t& event, bool* created);
  void removeSession(const QString& sessionId);

  // Children of this bridge; a receiver that takes one over may delete it first.
  QHash<QString, QPointer<CastlaneSdkDlnaReceiverSessionAdapter>> sessions_;
  QHash<QString, quint64> endedGenerations_;
};

}  // namespace castlane_sdk_dlna

#endif  // ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_RECEIVER_MEDIA_BRIDGE_H
