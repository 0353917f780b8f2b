#include "av/session/media_session.h"

#include "config/settings.h"

CMediaSession::CMediaSession(QObject *parent) : QObject(parent) {
  connect(this, &CMediaSession::audioMetadata, this, &CMediaSession::cacheAudioMetadata,
          Qt::DirectConnection);
  connect(this, &CMediaSession::audioConverart, this, &CMediaSession::cacheAudioCoverart,
          Qt::DirectConnection);
}

QByteArray CMediaSession::cachedAudioMetadata() const {
  std::lock_guard lock(cacheMutex);
  return lastMetadata;
}

QByteArray CMediaSession::cachedAudioCoverart() const {
  std::lock_guard lock(cacheMutex);
  return lastCoverart;
}

void CMediaSession::cacheAudioMetadata(QByteArray bytes) {
  std::lock_guard lock(cacheMutex);
  lastMetadata = std::move(bytes);
}

void CMediaSession::cacheAudioCoverart(QByteArray bytes) {
  std::lock_guard lock(cacheMutex);
  lastCoverart = std::move(bytes);
}

// Every emission caches through the direct connections made in the constructor.
void CMediaSession::relayAudioMetadata(const QByteArray &block) { emit audioMetadata(block); }

void CMediaSession::relayAudioCoverart(const QByteArray &bytes) { emit audioConverart(bytes); }

void CMediaSession::slot_showStateChanged(int state) {
  info_.showState = state;
  emit showStateChanged(info_.deviceId, state);
}

void CMediaSession::slot_frameSizeChanged(QSize size, int flags) {
  info_.frameSize = size;
  emit frameSizeChanged(info_.deviceId, size, flags);
}

void CMediaSession::slot_drawAreaChanged(QRect rect) {
  if (rect == info_.drawAreaRect) return;
  info_.drawAreaRect = rect;
  emit drawAreaRectChanged(info_.deviceId, rect);
}

void CMediaSession::loadUserHabit(const QString &deviceId) {
  if (deviceId != info_.deviceId) return;
  const Settings *settings = Settings::instance();
  info_.horizontalMirror = settings->getDeviceScreenHMirror(deviceId);
  info_.volume = settings->getDeviceVolume(deviceId);
  info_.maximized = settings->getDeviceIsMaximized(deviceId);
  info_.fullScreen = settings->getDeviceIsFullScreen(deviceId);
  info_.screenGeometry = settings->getDeviceScreenGeometry(deviceId);
  info_.toolbarFolded = settings->getDeviceToolbarFolded(deviceId);
}
