#include <cstring>

#include "dlna/dlna_event_record.h"
#include "dlna/dlna_runtime.h"

namespace zephcc::session::dlna {
namespace {

using zephcastlane::dlna::BehaviorState;
using zephcastlane::dlna::SessionEvent;
using zephcastlane::dlna::StopCleanupEvent;
namespace cl = zephcastlane::dlna;

constexpr const char* kSessionPrefix = "dlna-session-";
constexpr std::uint32_t kClosePartSize = 68;

std::uint32_t LibraryState(std::int32_t behaviourState) {
  switch (static_cast<BehaviorState>(behaviourState)) {
    case BehaviorState::kAdmitted: return 2;
    case BehaviorState::kStarting: return 3;
    case BehaviorState::kActive: return 8;
    case BehaviorState::kClosed: return 9;
    case BehaviorState::kTerminated: return 10;
    default: return 0;
  }
}

std::uint32_t CleanupReasonCode(std::uint32_t notice) {
  switch (notice) {
    case cl::kNoticePeerCanceledBeforeStart: return kReasonPeerCanceledBeforeStart;
    case cl::kNoticePeerClosedActiveSession: return kReasonPeerClosedActiveSession;
    case cl::kNoticeExternalPolicyDisconnect: return kReasonExternalPolicyDisconnect;
    case cl::kNoticeProtocolCleanupFailed: return kReasonProtocolCleanupFailed;
    default: return kReasonOk;
  }
}

}  // namespace

DlnaRuntime::SessionEntry* DlnaRuntime::FindSessionLocked(const std::string& sessionId) {
  const auto found = sessions_.find(sessionId);
  return found == sessions_.end() ? nullptr : found->second.get();
}

void DlnaRuntime::CreateSession(const std::string& rendererId) {
  const std::string sessionId = kSessionPrefix + rendererId;
  if (sessions_.count(sessionId) != 0) return;
  auto entry = std::make_unique<SessionEntry>();
  entry->sessionId = sessionId;
  entry->rendererId = rendererId;
  entry->behaviourTimer = timer_queue_.Wrap(timer_factory_());
  entry->cleanupTimer = timer_queue_.Wrap(timer_factory_());
  if (!entry->behaviourTimer || !entry->cleanupTimer) return;
  entry->behaviour = std::make_unique<cl::SessionBehaviorRuntime>(
      sessionId, rendererId, entry->behaviourTimer.get(), admission_time_span_ms_);
  entry->cleanup =
      std::make_unique<cl::StopCleanupRuntime>(entry->behaviour.get(), entry->cleanupTimer.get());
  SessionEntry& stored = *(sessions_[sessionId] = std::move(entry));
  stored.behaviour->SetAdmissionRequestCallback(
      [this, sessionId](const cl::AdmissionRequest& request) { OnAdmissionRequest(sessionId, request); });
  stored.behaviour->SetSessionEventCallback(
      [this, sessionId](const SessionEvent& event) { OnSessionEvent(sessionId, event); });
  stored.cleanup->SetEventCallback(
      [this, sessionId](const StopCleanupEvent& event) { OnCleanupEvent(sessionId, event); });
  EmitSessionEvent(stored, ZEPHCC_EVENT_SESSION_ANNOUNCED, kKindSessionCreated, kReasonOk, nullptr);
  stored.behaviour->Activate();
}

void DlnaRuntime::OnDeviceAnnounced(const std::string& rendererId) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stopping_) return;
  if (starting_) {
    pending_renderer_ids_.push_back(rendererId);
  } else if (started_) {
    CreateSession(rendererId);
  }
}

bool DlnaRuntime::OnControllerAction(const std::string& rendererId, const ControllerAction& action) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!started_ || stopping_) return false;
  for (auto& [id, entry] : sessions_) {
    if (entry->rendererId != rendererId) continue;
    cl::RendererAction copy;
    copy.type = static_cast<std::int32_t>(action.type);
    copy.uri = action.uri;
    copy.metadata = action.metadata;
    copy.target = action.target;
    copy.channel = action.channel;
    copy.value = action.value;
    return entry->cleanup->HandleAction(copy, 0);
  }
  return false;
}

void DlnaRuntime::OnSessionEvent(const std::string& sessionId, const SessionEvent& event) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  SessionEntry* entry = FindSessionLocked(sessionId);
  if (entry == nullptr) return;
  switch (event.kind) {
    case cl::kStateChanged:
      if (engine_ && event.state == static_cast<std::int32_t>(BehaviorState::kAdmitted)) {
        engine_->ReleaseDevice(entry->rendererId);
      }
      EmitSessionEvent(*entry, ZEPHCC_EVENT_STATE, kKindSessionState, kReasonOk, &event);
      return;
    case cl::kAdmissionRefused:
      EmitSessionEvent(*entry, ZEPHCC_EVENT_ERROR, kKindAdmissionRefused, kReasonAdmissionDenied, &event);
      if (engine_) engine_->MarkDeviceClaimed(entry->rendererId);
      return;
    case cl::kUriMissing:
      EmitSessionEvent(*entry, ZEPHCC_EVENT_ERROR, kKindError, kReasonUriEmpty, &event);
      return;
    case cl::kMediaUri:
      EmitSessionEvent(*entry, ZEPHCC_EVENT_STARTED, kKindMediaUri, kReasonOk, &event);
      return;
    case cl::kMediaMetadata:
      EmitSessionEvent(*entry, ZEPHCC_EVENT_STARTED, kKindMediaMetadata, kReasonOk, &event);
      return;
    case cl::kPlayerCommandIssued:
      EmitSessionEvent(*entry, ZEPHCC_EVENT_STARTED, kKindPlayerCommand, kReasonOk, &event);
      return;
    case cl::kPlaybackStatusChanged:
      if (engine_ && !event.fromPlayer) {
        if (event.status == cl::kStatusStopped) {
          engine_->ResetTransport(entry->rendererId);
        } else if (event.status == cl::kStatusTransitioning) {
          engine_->UpdateTransportUri(entry->rendererId, entry->behaviour->CurrentUri(),
                                      entry->behaviour->CurrentMetadata());
        }
      }
      EmitSessionEvent(*entry, ZEPHCC_EVENT_STARTED, kKindPlaybackStatus, kReasonOk, &event);
      return;
    case cl::kStaleCallback:
      EmitSessionEvent(*entry, ZEPHCC_EVENT_STARTED, kKindStaleOrRejected,
                       kReasonStaleCallbackIgnored, &event);
      return;
    default:
      return;
  }
}

void DlnaRuntime::EmitSessionEvent(SessionEntry& entry, std::uint32_t type, std::uint32_t kind,
                                   std::uint32_t reason, const SessionEvent* event) {
  if (!event_callback_) return;
  zephcc_event_t record = MakeDlnaEvent(type, kind, reason);
  record.session_key = entry.sessionId.c_str();
  record.peer_key = entry.rendererId.c_str();
  record.previous_state = entry.libraryState;
  if (event != nullptr && event->kind == cl::kStateChanged) {
    entry.libraryState = LibraryState(event->state);
  }
  record.state = entry.libraryState;
  auto& facts = record.dlna;
  facts.renderer_id = entry.rendererId.c_str();
  if (event == nullptr) {
    facts.session_state = static_cast<std::uint32_t>(entry.behaviour->State());
    facts.playback_status = static_cast<std::uint32_t>(entry.behaviour->PlaybackState());
    facts.generation = entry.behaviour->Generation();
  } else {
    record.error.detail_code = static_cast<std::uint32_t>(event->detail);
    facts.session_state = event->kind == cl::kStateChanged
                              ? static_cast<std::uint32_t>(event->state)
                              : static_cast<std::uint32_t>(entry.behaviour->State());
    facts.playback_status = event->kind == cl::kPlaybackStatusChanged
                                ? static_cast<std::uint32_t>(event->status)
                                : static_cast<std::uint32_t>(entry.behaviour->PlaybackState());
    facts.player_command = static_cast<std::uint32_t>(event->command);
    facts.generation = event->generation;
    facts.detail_code = static_cast<std::uint32_t>(event->detail);
    facts.value = static_cast<std::int64_t>(event->commandValue);
    facts.text1 = event->uri.c_str();
    facts.text2 = event->title.c_str();
    facts.text3 = event->artist.c_str();
    facts.text4 = event->albumArtUri.c_str();
  }
  event_callback_(record);
}

void DlnaRuntime::OnCleanupEvent(const std::string& sessionId, const StopCleanupEvent& event) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  SessionEntry* entry = FindSessionLocked(sessionId);
  if (entry == nullptr) return;
  switch (event.kind) {
    case cl::kCleanupNotice:
      EmitCleanupEvent(*entry, kKindError, event);
      return;
    case cl::kCleanupFinished:
      EmitCleanupEvent(*entry, kKindCleanupFinished, event);
      return;
    case cl::kCleanupStarted:
      EmitCleanupEvent(*entry, kKindCleanupStarted, event);
      RemoveSessionDevice(*entry, event.generation);
      return;
    default:
      EmitCleanupEvent(*entry, kKindStaleOrRejected, event);
      return;
  }
}

void DlnaRuntime::EmitCleanupEvent(SessionEntry& entry, std::uint32_t kind,
                                   const StopCleanupEvent& event) {
  if (!event_callback_) return;
  const std::uint32_t reason = event.kind == cl::kCleanupNotice ? CleanupReasonCode(event.detail) : kReasonOk;
  zephcc_event_t record = MakeDlnaEvent(
      event.kind == cl::kCleanupNotice ? ZEPHCC_EVENT_ERROR : ZEPHCC_EVENT_STARTED, kind, reason);
  record.session_key = entry.sessionId.c_str();
  record.peer_key = entry.rendererId.c_str();
  record.previous_state = entry.libraryState;
  record.state = entry.libraryState;
  record.error.detail_code = event.code;
  // The close part: its size, a closed byte, then the seven cleanup flags in their order.
  record.stop_facts.size = kClosePartSize;
  const std::uint8_t close_bytes[8] = {
      static_cast<std::uint8_t>(event.kind == cl::kCleanupFinished),
      event.flags.admissionSettled,        event.flags.stopTimerSettled,
      event.flags.protocolCleanupDone,     event.flags.protocolCleanupSucceeded,
      event.flags.playerStopped,           event.flags.finished,
      event.flags.sessionClosed};
  std::memcpy(reinterpret_cast<std::uint8_t*>(&record.stop_facts) + sizeof(std::uint32_t),
              close_bytes, sizeof close_bytes);
  auto& facts = record.dlna;
  facts.session_state = static_cast<std::uint32_t>(entry.behaviour->State());
  facts.playback_status = static_cast<std::uint32_t>(entry.behaviour->PlaybackState());
  facts.generation = event.generation;
  facts.detail_code = event.code;
  facts.renderer_id = entry.rendererId.c_str();
  facts.cleanup_text = event.text.c_str();
  event_callback_(record);
}

void DlnaRuntime::RemoveSessionDevice(SessionEntry& entry, std::uint64_t generation) {
  if (stopping_) {
    pending_cleanup_completions_.emplace_back(entry.sessionId, generation);
    return;
  }
  if (started_ && engine_ && engine_->EnsureDiscoverableDevice() != ZEPHCC_RESULT_OK) {
    EmitServiceEvent(kKindError, kReasonRendererOperationFailed);
  }
  if (!engine_) {
    entry.cleanup->CompleteCleanupAction(generation, false);
    return;
  }
  const zephcc_result_e queued = engine_->RemoveDeviceAsync(
      entry.rendererId, [this, lifeline = lifeline_, sessionId = entry.sessionId,
                         generation](zephcc_result_e result) {
        std::shared_lock<std::shared_mutex> guard(lifeline->mutex);
        if (lifeline->alive) OnCleanupActionDone(sessionId, generation, result);
      });
  if (queued != ZEPHCC_RESULT_OK) entry.cleanup->CompleteCleanupAction(generation, false);
}

void DlnaRuntime::OnCleanupActionDone(const std::string& sessionId, std::uint64_t generation,
                                      zephcc_result_e result) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (SessionEntry* entry = FindSessionLocked(sessionId)) {
    entry->cleanup->CompleteCleanupAction(generation, result == ZEPHCC_RESULT_OK);
  }
}

zephcc_result_e DlnaRuntime::StartSession(const std::string& sessionId) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stopping_) return ZEPHCC_RESULT_CANCELED;
  SessionEntry* entry = FindSessionLocked(sessionId);
  if (entry == nullptr) return ZEPHCC_RESULT_NOT_FOUND;
  return entry->behaviour->CompleteStart() ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_BAD_STATE;
}

zephcc_result_e DlnaRuntime::CloseSession(const std::string& sessionId) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stopping_) return ZEPHCC_RESULT_CANCELED;
  SessionEntry* entry = FindSessionLocked(sessionId);
  if (entry == nullptr) return ZEPHCC_RESULT_NOT_FOUND;
  if (entry->cleanup->IsFinished()) return ZEPHCC_RESULT_OK;
  return entry->cleanup->RequestClose() ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_BAD_STATE;
}

}  // namespace zephcc::session::dlna
