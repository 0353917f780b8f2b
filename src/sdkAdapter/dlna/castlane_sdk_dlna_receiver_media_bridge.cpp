#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_media_bridge.h"

#include "sdkAdapter/dlna/dlna_event_facts.h"

namespace castlane_sdk_dlna {

CastlaneSdkDlnaReceiverMediaBridge::CastlaneSdkDlnaReceiverMediaBridge(QObject* parent) : QObject(parent) {
  qRegisterMetaType<DlnaPlayerFeedback>("castlane_sdk_dlna::DlnaPlayerFeedback");
  qRegisterMetaType<DlnaReceiverDisconnect>("castlane_sdk_dlna::DlnaReceiverDisconnect");
  qRegisterMetaType<DlnaCloseRequest>("castlane_sdk_dlna::DlnaCloseRequest");
  qRegisterMetaType<CastlaneSdkDlnaReceiverSessionAdapter*>("castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter*");
  CastScreen::registerCastScreenMetaTypes();
}

bool CastlaneSdkDlnaReceiverMediaBridge::handleSdkEvent(const zephcc_event_t& event) {
  const QString sessionId = dlnaSessionId(event);
  if (event.route != ZEPHCC_ROUTE_DLNA || event.dlna.size < kDlnaFactsSize || sessionId.isEmpty()) return false;
  const quint64 generation = event.dlna.generation;
  CastlaneSdkDlnaReceiverSessionAdapter* live = sessions_.value(sessionId).data();
  if (live != nullptr && generation != 0 && generation < live->generation()) return true;

  if (event.dlna.kind == kDlnaKindSessionEnded) {
    const quint64 ending = generation == 0 && live != nullptr ? live->generation() : generation;
    if (live != nullptr && !endedGenerations_.contains(sessionId)) {
      live->updateGeneration(ending);
      live->finishFromSdk();
      endedGenerations_.insert(sessionId, ending);
      removeSession(sessionId);
    } else {
      endedGenerations_.insert(sessionId, std::max(endedGenerations_.value(sessionId, 0), ending));
    }
    return true;
  }
  if (auto ended = endedGenerations_.find(sessionId); ended != endedGenerations_.end()) {
    if (!isDlnaSessionCreated(event) || generation == 0 || generation <= ended.value()) return true;
    endedGenerations_.erase(ended);
  }
  bool created = false;
  CastlaneSdkDlnaReceiverSessionAdapter* adapter = ensureSession(event, &created);
  if (adapter == nullptr) return false;
  adapter->updateGeneration(generation);
  if (created) emit signalSessionStarted(adapter);

  const zephcc_dlna_event_facts_t& facts = event.dlna;
  switch (facts.kind) {
    case kDlnaKindMetadata:
      adapter->updateMetadata(dlnaText(facts.text2), dlnaText(facts.text3), dlnaText(facts.text4));
      return true;
    case kDlnaKindPlayerCommand:
      adapter->dispatchPlayerCommand(facts.player_command, dlnaText(facts.text1), facts.value, generation);
      return true;
    case 3: case 6: case 9: case 10: case 11: case 12: case 14:
      return true;
    default:
      return false;
  }
}

CastlaneSdkDlnaReceiverSessionAdapter* CastlaneSdkDlnaReceiverMediaBridge::ensureSession(const zephcc_event_t& event,
                                                                                       bool* created) {
  const QString sessionId = dlnaSessionId(event);
  if (auto* existing = sessions_.value(sessionId).data()) {
    *created = false;
    return existing;
  }
  auto* adapter = new CastlaneSdkDlnaReceiverSessionAdapter(sessionId, dlnaRendererId(event), this);
  connect(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalPlayerFeedback, this,
          &CastlaneSdkDlnaReceiverMediaBridge::signalPlayerFeedbackReady);
  connect(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalDisconnectRequested, this,
          &CastlaneSdkDlnaReceiverMediaBridge::signalDisconnectRequested);
  connect(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalCloseRequested, this,
          &CastlaneSdkDlnaReceiverMediaBridge::signalCloseRequested);
  sessions_.insert(sessionId, adapter);
  *created = true;
  return adapter;
}

void CastlaneSdkDlnaReceiverMediaBridge::removeSession(const QString& sessionId) {
  if (QPointer<CastlaneSdkDlnaReceiverSessionAdapter> adapter = sessions_.take(sessionId)) adapter->deleteLater();
}

void CastlaneSdkDlnaReceiverMediaBridge::reset() {
  const auto adapters = sessions_;
  sessions_.clear();
  for (const auto& adapter : adapters) {
    if (adapter.isNull()) continue;
    adapter->finishFromSdk();
    adapter->deleteLater();
  }
  endedGenerations_.clear();
}

}  // namespace castlane_sdk_dlna
