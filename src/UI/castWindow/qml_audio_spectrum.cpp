#include "UI/castWindow/qml_audio_spectrum.h"

QmlAudioSpectrum::QmlAudioSpectrum(QObject *parent) : QObject(parent) {}

void QmlAudioSpectrum::setSpectrumEnabled(bool on) {
  {
    std::lock_guard lock(bufferMutex);
    if (on == enabled) return;
    enabled = on;
    buffer.clear();
  }
  emit spectrumEnabledChanged(on);
}

bool QmlAudioSpectrum::spectrumEnabled() const {
  std::lock_guard lock(bufferMutex);
  return enabled;
}

void QmlAudioSpectrum::flush() {
  std::lock_guard lock(bufferMutex);
  buffer.clear();
}

// Keeps at most a little over 0.2 s of 16-bit audio: older audio is dropped first.
void QmlAudioSpectrum::sendAudioData(QByteArray pcm, int channels, int, int freq) {
  std::lock_guard lock(bufferMutex);
  if (!enabled) return;
  if (channels > 0 && buffer.size() / (2.0 * channels) > 0.2 * freq) buffer.clear();
  buffer.append(pcm);
}

int QmlAudioSpectrum::bufferedBytes() const {
  std::lock_guard lock(bufferMutex);
  return static_cast<int>(buffer.size());
}
