// The media manager's cast windows and screen wall state.

#include <QGuiApplication>
#include <QScreen>

#include "UI/castWindow/canvas_container_window.h"
#include "UI/mainWindow/main_window.h"
#include "av/session/media_session.h"
#include "config/settings.h"
#include "mgr/media/media_manager.h"

namespace {

constexpr int kTitleSize = 40;
constexpr int kShadowSize = 20;
constexpr int kWindowWidth = 840;
constexpr int kWindowHeight = 640;
constexpr int kStandaloneStep = 20;

// The available area of the screen that shows the main window (the primary screen without
// one).
QRect mainWindowScreenArea() {
  QScreen* screen = nullptr;
  if (MainWindow* main = MainWindow::getMainWindow()) screen = main->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect(0, 0, kWindowWidth, kWindowHeight) : screen->availableGeometry();
}

}  // namespace

bool MediaManager::mergeWindow() const {
  return Settings::instance()->getCastscreenSettingWindowsMode() == 0;
}

CanvasContainerWindow* MediaManager::getMergeContainerWindow(bool visible) {
  if (mergeWindow_ != nullptr) return mergeWindow_;
  mergeWindow_ = new CanvasContainerWindow(kTitleSize, kShadowSize, visible);
  mergeWindow_->resize(kWindowWidth, kWindowHeight);
  mergeWindow_->moveCenter(mainWindowScreenArea());
  mergeWindow_->setPresentationWindowVisible(visible);
  return mergeWindow_;
}

CanvasContainerWindow* MediaManager::getStandaloneContainerWindow(bool visible) {
  auto* window = new CanvasContainerWindow(kTitleSize, kShadowSize, visible);
  window->resize(kWindowWidth, kWindowHeight);
  window->setOriginalOffset(kStandaloneStep * normalWinCount());
  window->moveCenter(mainWindowScreenArea());
  window->setPresentationWindowVisible(visible);
  return window;
}

void MediaManager::registerNormalWindow(CanvasContainerWindow* window) {
  normalWindows_.append(window);
}

bool MediaManager::unregisterNormalWindow(CanvasContainerWindow* window) {
  if (!normalWindows_.removeOne(window)) return false;
  applyTeleprompterRule();
  return true;
}

void MediaManager::addMediaRender(CanvasContainerWindow* window, bool merged,
                                  const QString& deviceId) {
  if (merged) {
    getMergeContainerWindow(true)->addMediaRender(deviceId);
    ++mergedRenderCount_;
  } else if (window != nullptr) {
    window->addMediaRender(deviceId);
  }
}

bool MediaManager::removeMediaRender(const QString& deviceId) {
  const MediaSessionInfo info = getMediaSessionInfomation(deviceId);
  if (!info.mergedWindow) return true;
  if (mergeWindow_ != nullptr && !mergeWindow_->removeMediaRender(deviceId)) return false;
  if (mergedRenderCount_ > 1) {
    --mergedRenderCount_;
  } else {
    closeMergeWindowNow();
  }
  return true;
}

void MediaManager::closeMergeWindowNow() {
  QPointer<CanvasContainerWindow> window(mergeWindow_);
  mergeWindow_ = nullptr;
  mergedRenderCount_ = 0;
  if (window) window->close();
  if (window) window->deleteLater();
  if (mergeWindow_ == nullptr) applyTeleprompterRule();
}

void MediaManager::closeMergeWindow() { closeMergeWindowNow(); }

void MediaManager::closeNormalWindow() {
  while (!normalWindows_.isEmpty()) {
    CanvasContainerWindow* window = normalWindows_.takeFirst();
    if (window != nullptr) window->close();
  }
  if (mergeWindow_ == nullptr) applyTeleprompterRule();
}

void MediaManager::closeAllCastWindowsForLogout() {
  setScreenWallEnabled(false);
  QList<QPointer<CanvasContainerWindow>> windows;
  if (mergeWindow_ != nullptr) windows.append(mergeWindow_);
  for (CanvasContainerWindow* window : normalWindows_) {
    if (window != nullptr && !windows.contains(window)) windows.append(window);
  }
  for (const QPointer<CanvasContainerWindow>& window : windows) {
    if (window) window->closeWindowForLogout();
  }
  closeMergeWindowNow();
  while (!normalWindows_.isEmpty()) {
    QPointer<CanvasContainerWindow> window(normalWindows_.takeFirst());
    if (window) window->close();
    if (window) window->deleteLater();
  }
  if (mergeWindow_ == nullptr) applyTeleprompterRule();
}

CanvasContainerWindow* MediaManager::findContainerWindowForDevice(const QString& deviceId) const {
  if (deviceId.isEmpty()) return nullptr;
  for (CanvasContainerWindow* window : normalWindows_) {
    if (window != nullptr && window->containsDevice(deviceId)) return window;
  }
  if (mergeWindow_ != nullptr && mergeWindow_->containsDevice(deviceId)) return mergeWindow_;
  return nullptr;
}

void MediaManager::closeMediaRenderByDevice(const QString& deviceId) {
  if (CanvasContainerWindow* window = findContainerWindowForDevice(deviceId)) {
    window->closeMediaRender(deviceId);
  }
}

bool MediaManager::haveWindowsPushPinBtnClicked() const {
  if (mergeWindow_ != nullptr && mergeWindow_->isTopmastWindow()) return true;
  return std::any_of(normalWindows_.begin(), normalWindows_.end(),
                     [](const CanvasContainerWindow* w) { return w && w->isTopmastWindow(); });
}

bool MediaManager::hasAnyCastContainerWindow() const {
  return mergeWindow_ != nullptr || !normalWindows_.isEmpty();
}

// The teleprompter joins with the recording tools; until then no cast window keeps one open.
void MediaManager::applyTeleprompterRule() {}

// ---- screen wall ---------------------------------------------------------------------------

void MediaManager::setScreenWallEnabled(bool enabled) {
  if (screenWallEnabled_.exchange(enabled) == enabled) return;
  QSet<QString> ids;
  {
    std::lock_guard lock(screenWallMutex_);
    ids = screenWallDeviceIds_;
    if (!enabled) screenWallDeviceIds_.clear();
  }
  if (enabled) {
    closeScreenWallDeviceTasks(ids);
  } else {
    restoreScreenWallDevicesToRecordDialog(ids);
  }
  setBasicCastingWindowsVisible(!enabled);
}

void MediaManager::setScreenWallDeviceIDs(const QSet<QString>& deviceIds) {
  QSet<QString> previous;
  {
    std::lock_guard lock(screenWallMutex_);
    if (screenWallDeviceIds_ == deviceIds) return;
    previous = screenWallDeviceIds_;
    screenWallDeviceIds_ = deviceIds;
  }
  if (!isScreenWallEnabled()) return;
  closeScreenWallDeviceTasks(QSet<QString>(deviceIds).subtract(previous));
  restoreScreenWallDevicesToRecordDialog(QSet<QString>(previous).subtract(deviceIds));
}

bool MediaManager::isScreenWallDevice(const QString& deviceId) const {
  if (deviceId.isEmpty() || !isScreenWallEnabled()) return false;
  std::lock_guard lock(screenWallMutex_);
  return screenWallDeviceIds_.contains(deviceId);
}

// The record dialog joins with the recording tools; until then only the custom record areas
// end and the windows close their pop-ups.
void MediaManager::closeScreenWallDeviceTasks(const QSet<QString>& deviceIds) {
  for (const QString& id : deviceIds) emit signalCustomRecord(id, false);
  QSet<CanvasContainerWindow*> windows(normalWindows_.begin(), normalWindows_.end());
  if (mergeWindow_ != nullptr) windows.insert(mergeWindow_);
  for (CanvasContainerWindow* window : windows) {
    if (window != nullptr) window->closeScreenWallTemporaryWindows(deviceIds);
  }
}

void MediaManager::restoreScreenWallDevicesToRecordDialog(const QSet<QString>& /*deviceIds*/) {}

void MediaManager::setBasicCastingWindowsVisible(bool visible) {
  QList<QPointer<CMediaSession>> sessions;
  {
    std::lock_guard lock(connectionsMutex_);
    for (const auto& [id, session] : connections_) {
      if (session != nullptr) sessions.append(session);
    }
  }
  for (const QPointer<CMediaSession>& session : sessions) {
    if (session) emit session->setPresentationWindowVisible(session->info().deviceId, visible);
  }
}

QWidget* MediaManager::resolvePopupMessageParent(const QString& deviceId,
                                                 QWidget* fallback) const {
  if (isScreenWallDevice(deviceId) && popupMessageParent_) return popupMessageParent_.data();
  return fallback;
}
