// The signal hub of one received device, on the GUI thread: requests from the cast window and
// the screen wall travel to the receiver as its signals, notices from the receiver and the
// media process travel back to the windows. Every signal but the audio ones carries the
// device id first, so one listener can tell several sessions apart.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <mutex>

#include "av/av_media_input_event.h"
#include "av/session/media_session_info.h"

class CanvasContainerWindow;

class CMediaSession : public QObject {
  Q_OBJECT

 public:
  explicit CMediaSession(QObject *parent = nullptr);

  MediaSessionInfo &info() { return info_; }
  const MediaSessionInfo &info() const { return info_; }
  CanvasContainerWindow *window() const { return window_; }
  void setWindow(CanvasContainerWindow *window) { window_ = window; }

  QByteArray cachedAudioMetadata() const;
  QByteArray cachedAudioCoverart() const;

  // Relay steps of the media process: cache the block, then emit it. Any thread.
  void relayAudioMetadata(const QByteArray &block);
  void relayAudioCoverart(const QByteArray &bytes);

 signals:
  // Requests to the receiver.
  void popupMsg(QString text);
  void resize(QString deviceId, int width, int height);
  void close(QString deviceId);
  void setPresentationWindowVisible(const QString &deviceId, bool visible);
  void rotateCanvas(const QString &deviceId, unsigned long long sequence);
  void mirrorCanvas(const QString &deviceId, bool mirror);
  void switchClarity(const QString &deviceId, int level, int frameRateLevel);
  void switchClarityByUser(const QString &deviceId, int level, int frameRateLevel);
  void switchAutoClarity(const QString &deviceId, bool enabled);
  void updateWaterMaskContentRect(const QString &deviceId, const QRect &rect);
  void setVolumeSuffix(const QString &deviceId, int volume);
  void setMaximized(const QString &deviceId, bool maximized);
  void setFullScreenState(const QString &deviceId, bool fullScreen);
  void setScreenRect(const QString &deviceId, const QRect &rect);
  void setToolbarFoldState(const QString &deviceId, bool folded);
  void setRecordAnnotationOverlay(const QString &deviceId, QImage image);
  void inputEvent(const QString &deviceId, AVMediaInputEvent event);
  void createScreenshotTask(const QString &deviceId);
  void destroyScreenshotTask(const QString &deviceId);
  void updateCropRectUpdate(const QString &deviceId, QRectF rect);

  // Notices to the windows.
  void canvasRotationApplied(const QString &deviceId, int rotation, unsigned long long sequence);
  void windowCreated(const QString &deviceId);
  void frameSizeChanged(const QString &deviceId, QSize size, int flags);
  void firstFrameArrived(const QString &deviceId, bool audioOnly);
  void showStateChanged(const QString &deviceId, int state);
  void onScreenStateChanged(const QString &deviceId);
  void onVideoPausedStateChanged(const QString &deviceId);
  void drawAreaRectChanged(const QString &deviceId, QRect rect);
  void updateTitleDLNA(const QString &deviceId, QString title);
  void createScreenshotResult(const QString &deviceId, bool success, int error, QString text);
  void screenshotImageArrived(const QString &deviceId, QImage image);
  void audioMetadata(QByteArray block);
  void audioConverart(QByteArray bytes);
  void audioFlush();
  void audioArrived(QByteArray pcm, int channels, int format, int freq);

 public slots:
  void slot_showStateChanged(int state);
  void slot_frameSizeChanged(QSize size, int flags);
  void slot_drawAreaChanged(QRect rect);
  void loadUserHabit(const QString &deviceId);
  void cacheAudioMetadata(QByteArray bytes);
  void cacheAudioCoverart(QByteArray bytes);

 private:
  MediaSessionInfo info_;
  CanvasContainerWindow *window_ = nullptr;  // owned by the receiver or the media manager
  mutable std::mutex cacheMutex;
  QByteArray lastMetadata;
  QByteArray lastCoverart;
};
