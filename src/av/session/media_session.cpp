#include "av/session/media_session.h"

CMediaSession::CMediaSession(QObject *parent) : QObject(parent) {}

QByteArray CMediaSession::cachedAudioMetadata() const {
  std::lock_guard lock(cacheMutex);
  return lastMetadata;
}

QByteArray CMediaSession::cachedAudioCoverart() const {
  std::lock_guard lock(cacheMutex);
  return lastCoverart;
}

void CMediaSession::relayAudioMetadata(const QByteArray &block) {
  {
    std::lock_guard lock(cacheMutex);
    lastMetadata = block;
  }
  emit audioMetadata(block);
}

void CMediaSession::relayAudioCoverart(const QByteArray &bytes) {
  {
    std::lock_guard lock(cacheMutex);
    lastCoverart = bytes;
  }
  emit audioConverart(bytes);
}
