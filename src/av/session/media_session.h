// The media session of one device as the program's views see it: the audio signals relayed
// from the device's media process, and the last track information and cover art it sent.
#pragma once

#include <QByteArray>
#include <QObject>

#include <mutex>

class CMediaSession : public QObject {
  Q_OBJECT

 public:
  explicit CMediaSession(QObject *parent = nullptr);

  QByteArray cachedAudioMetadata() const;
  QByteArray cachedAudioCoverart() const;

  // Relay steps of the media process: cache the block, then emit it. Any thread.
  void relayAudioMetadata(const QByteArray &block);
  void relayAudioCoverart(const QByteArray &bytes);

 signals:
  void audioMetadata(QByteArray block);
  void audioConverart(QByteArray bytes);
  void audioFlush();
  void audioArrived(QByteArray pcm, int channels, int format, int freq);

 private:
  mutable std::mutex cacheMutex;
  QByteArray lastMetadata;
  QByteArray lastCoverart;
};
