#ifndef ZEPH_AV_SESSION_MEDIA_SESSION_INFO_H
#define ZEPH_AV_SESSION_MEDIA_SESSION_INFO_H

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

// What is known of one received device; copied by value to whoever asks.
struct MediaSessionInfo {
  QString deviceId;
  QString deviceGuid;
  QString deviceName;
  std::uint64_t connectionSerial = 0;
  int connectType = 0;
  bool mergedWindow = false;
  bool hardwareDecode = false;
  int showState = -1;
  int networkDelay = 0;
  QSize frameSize{-1, -1};
  QRect drawAreaRect;
  QSize fillPresentationSize{-1, -1};
  int liveTaskCount = 0;
  bool liveWindowShown = false;
  bool virtualCameraOpen = false;
  int virtualCameraMode = 0;
  bool screenshotRunning = false;
  bool magnifiedAreaRunning = false;
  std::uint8_t castScreenType = 0;  // 1: no picture expected
  bool screenOff = false;
  bool videoPaused = false;
  int renderContextType = 0;
  bool horizontalMirror = false;
  int rotation = 0;
  int volume = 0;
  bool maximized = false;
  bool fullScreen = false;
  bool toolbarFolded = false;
  QRect screenGeometry;
  int receivedDataRate = 0;
  int receiveFrameRate = 0;
  int receiveAudioFrameRate = 0;
  int renderFrameRate = 0;
  QString videoFrameFormatName;
  QString videoEncoderStatus;
  std::int64_t videoCacheSize = 0;
  std::int64_t audioCacheSize = 0;
};

#endif  // ZEPH_AV_SESSION_MEDIA_SESSION_INFO_H
