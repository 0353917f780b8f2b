#include "mgr/media/media_manager.h"

MediaManager *MediaManager::getInstance() {
  static MediaManager manager;
  return &manager;
}

CMediaSession *MediaManager::getMediaSession(const QString &deviceId) {
  std::lock_guard lock(mutex);
  const auto found = sessions.constFind(deviceId);
  return found == sessions.cend() ? nullptr : found->session;
}

MediaSessionInformation MediaManager::getMediaSessionInfomation(const QString &deviceId) {
  std::lock_guard lock(mutex);
  const auto found = sessions.constFind(deviceId);
  return found == sessions.cend() ? MediaSessionInformation{} : found->information;
}

void MediaManager::addMediaSession(const QString &deviceId, CMediaSession *session,
                                   MediaSessionInformation information) {
  std::lock_guard lock(mutex);
  sessions.insert(deviceId, Entry{session, information});
}

void MediaManager::removeMediaSession(const QString &deviceId) {
  std::lock_guard lock(mutex);
  sessions.remove(deviceId);
}
