#include "mgr/media/media_manager.h"

#include <algorithm>

#include "av/av_media_render_host.h"
#include "av/session/media_session.h"
#include "base/log_msg.h"
#include "captureRecord/capture_permissions.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"
#include "UI/castWindow/canvas_container_window.h"

MediaManager* MediaManager::getInstance() {
  static MediaManager* const manager = new MediaManager;  // never deleted: lives to exit
  return manager;
}

MediaManager::MediaManager() : starters_(routeReceivers()) {
  WiredCastScreenManeger* wired = WiredCastScreenManeger::getInstance();
  connect(wired, &WiredCastScreenManeger::signalDlnaSdkSessionStarted, this,
          &MediaManager::dlna_sdk_session_started);
  connect(wired, &WiredCastScreenManeger::signalRtmpSdkSessionStarted, this,
          &MediaManager::rtmp_sdk_session_started);
  wired->setAirPlayReceiverEntry(
      [this](castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
             const CastScreen::TargetDevice& device) {
        return ios_airplay_sdk_session_started(adapter, device);
      });
  wired->setIosWiredReceiverEntry(
      [this](castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter* adapter) {
        return ios_wired_sdk_session_started(adapter);
      });
}

MediaManager::~MediaManager() = default;

void MediaManager::setRouteReceiverStarters(RouteReceiverStarters starters) {
  starters_ = std::move(starters);
}

// ---- route entries -------------------------------------------------------------------------

bool MediaManager::ios_airplay_sdk_session_started(
    castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
    const CastScreen::TargetDevice& device) {
  if (adapter == nullptr) return false;
  if (!starters_.airPlay) {
    LOG(WARNING) << "no AirPlay receiver to start for" << device.deviceId.toStdString();
    return false;
  }
  return starters_.airPlay(adapter, device);
}

bool MediaManager::ios_wired_sdk_session_started(
    castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter* adapter) {
  if (adapter == nullptr || !adapter->isConfigured()) return false;
  if (!starters_.iosWired) {
    LOG(WARNING) << "no iOS wired receiver to start";
    return false;
  }
  return starters_.iosWired(adapter);
}

void MediaManager::dlna_sdk_session_started(
    castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter) {
  if (!starters_.dlna) {
    LOG(WARNING) << "no DLNA receiver to start";
    return;
  }
  starters_.dlna(adapter);
}

void MediaManager::rtmp_sdk_session_started(
    castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter* adapter) {
  if (adapter == nullptr) return;
  if (!starters_.rtmp) {
    LOG(WARNING) << "no RTMP receiver to start";
    return;
  }
  starters_.rtmp(adapter);
}

void MediaManager::showProjectionSetting(const QString& page) {
  LOG(INFO) << "projection settings asked for" << page.toStdString();
}

// ---- render host ---------------------------------------------------------------------------

AVMediaRenderHost* MediaManager::getHost(unsigned int priority) {
  if (renderHost_ != nullptr && renderHost_->isAbandoned()) renderHost_ = nullptr;
  if (renderHost_ == nullptr) renderHost_ = new AVMediaRenderHost(priority);
  return renderHost_;
}

AVMediaRenderHost* MediaManager::host() {
  if (renderHost_ != nullptr && renderHost_->isAbandoned()) renderHost_ = nullptr;
  return renderHost_;
}

// An abandoned host is never released: its render thread may be blocked inside it.
void MediaManager::releaseHost(AVMediaRenderHost* host) {
  if (host == nullptr) host = renderHost_;
  if (host == nullptr) return;
  if (host->isAbandoned()) {
    if (host == renderHost_) renderHost_ = nullptr;
    return;
  }
  if (host == renderHost_ && host->refCount() <= 1) renderHost_ = nullptr;
  host->releaseRef();
}

// ---- hardware decode sessions --------------------------------------------------------------

int MediaManager::hardwareSession() const {
  std::lock_guard lock(hardwareSessionMutex_);
  return hardwareSessionCount_;
}

void MediaManager::hardwareSessionAddRef() {
  std::lock_guard lock(hardwareSessionMutex_);
  ++hardwareSessionCount_;
}

void MediaManager::hardwareSessionRelease() {
  std::lock_guard lock(hardwareSessionMutex_);
  if (hardwareSessionCount_ > 0) --hardwareSessionCount_;
}

// ---- session registry ----------------------------------------------------------------------

void MediaManager::addConnection(const QString& deviceId, CMediaSession* session) {
  {
    std::lock_guard lock(connectionsMutex_);
    const auto found = connections_.find(deviceId);
    const bool sameEntry = found != connections_.end() && found->second == session &&
                           session != nullptr && session->info().connectionSerial != 0;
    if (session != nullptr && !sameEntry) session->info().connectionSerial = ++connectionSequence_;
    connections_[deviceId] = session;
  }
  if (session != nullptr && isScreenWallEnabled()) {
    emit session->setPresentationWindowVisible(session->info().deviceId, false);
  }
  emit sign_connection_add(deviceId);
}

void MediaManager::removeConnection(const QString& deviceId) {
  {
    std::lock_guard lock(connectionsMutex_);
    if (connections_.erase(deviceId) == 0) return;
  }
  emit sign_connection_remove(deviceId);
}

bool MediaManager::containsConnection(const QString& deviceId) const {
  std::lock_guard lock(connectionsMutex_);
  return connections_.count(deviceId) != 0;
}

CMediaSession* MediaManager::getMediaSession(const QString& deviceId) const {
  std::lock_guard lock(connectionsMutex_);
  const auto found = connections_.find(deviceId);
  return found == connections_.end() ? nullptr : found->second;
}

int MediaManager::getUserHabit(const QString& deviceId) const {
  std::lock_guard lock(connectionsMutex_);
  const auto found = connections_.find(deviceId);
  if (found == connections_.end() || found->second == nullptr) return 0;
  const CanvasContainerWindow* window = found->second->window();
  return window == nullptr ? 0 : window->getUserHabit();
}

MediaSessionInfo MediaManager::getMediaSessionInfomation(const QString& deviceId) const {
  std::lock_guard lock(connectionsMutex_);
  const auto found = connections_.find(deviceId);
  if (found == connections_.end() || found->second == nullptr) return {};
  return found->second->info();
}

QList<MediaSessionInfo> MediaManager::activeMediaSessionInfos() const {
  QList<MediaSessionInfo> infos;
  {
    std::lock_guard lock(connectionsMutex_);
    for (const auto& [id, session] : connections_) {
      if (session != nullptr) infos.append(session->info());
    }
  }
  std::stable_sort(infos.begin(), infos.end(),
                   [](const MediaSessionInfo& a, const MediaSessionInfo& b) {
                     if (a.connectionSerial != b.connectionSerial) {
                       return a.connectionSerial < b.connectionSerial;
                     }
                     return a.deviceId < b.deviceId;
                   });
  return infos;
}

// ---- start-up permissions ------------------------------------------------------------------

void MediaManager::processPriority() {
  LOG(WARNING) << "======" << "request microphone ";
  if (HasMicrophonePermission() < 0) RequestMicrophonePermission();
  LOG(WARNING) << "======" << "request system audio ";
  if (HasScreenCapturePermission() < 0) RequestScreenCapturePermission();
  LOG(WARNING) << "======" << "finish request ";
}
