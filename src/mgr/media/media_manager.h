// The media manager: the media session of each device and what is known about it.
#pragma once

#include <QMap>
#include <QString>

#include <mutex>

class CMediaSession;

// What the manager records about a device's media session.
struct MediaSessionInformation {
  bool audioOnly = false;  // the session carries audio without a picture
};

class MediaManager {
 public:
  static MediaManager *getInstance();

  // Null when the device has no session.
  CMediaSession *getMediaSession(const QString &deviceId);
  // A default record when the device has no session.
  MediaSessionInformation getMediaSessionInfomation(const QString &deviceId);

  // The session of a device comes and goes with its cast; the manager does not own it.
  void addMediaSession(const QString &deviceId, CMediaSession *session,
                       MediaSessionInformation information);
  void removeMediaSession(const QString &deviceId);

 private:
  struct Entry {
    CMediaSession *session = nullptr;
    MediaSessionInformation information;
  };

  std::mutex mutex;
  QMap<QString, Entry> sessions;
};
