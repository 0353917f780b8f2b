// The spectrum model of the audio-only view: it buffers the most recent PCM and reports band
// values with spectrumChanged. The band analysis itself comes with the cast window.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QVariant>

#include <mutex>

class QmlAudioSpectrum : public QObject {
  Q_OBJECT

 public:
  explicit QmlAudioSpectrum(QObject *parent);

  void setSpectrumEnabled(bool enabled);
  bool spectrumEnabled() const;
  void flush();
  void sendAudioData(QByteArray pcm, int channels, int format, int freq);
  int bufferedBytes() const;

 signals:
  void spectrumEnabledChanged(bool enabled);
  void spectrumChanged(QVariant bands);

 private:
  mutable std::mutex bufferMutex;
  QByteArray buffer;
  bool enabled = false;
};
