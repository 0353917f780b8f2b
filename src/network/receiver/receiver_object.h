#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_OBJECT_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_OBJECT_H

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_input_event.h"
#include "av/av_media_scene.h"
#include "av/av_media_watermask.h"
#include "av/session/media_session.h"
#include "network/receiver/receiver_network_auto_quality.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

class AVMediaProcess;
class AVMediaRenderHost;
class CanvasContainerWindow;
class QWidget;

// What kind of source a receiver shows; selects the player, the colour rule and the loading
// hint.
enum RenderContextType : int {
  RenderContextComputer = 0,
  RenderContextAndroidWireless = 1,
  RenderContextAndroidWired = 2,
  RenderContextAirPlay = 3,
  RenderContextIOSWired = 4,
  RenderContextDLNA = 5,
  RenderContextAndroidADB = 6,
  RenderContextHarmonyWireless = 7,
  RenderContextHarmony = 8,
  RenderContextWirelessType13 = 9,
  RenderContextRTMP = 10,
};

// The base of the per-route receivers. A route receiver copies the device's identity in and
// calls createWindow, which takes a cast window and the shared render host from the media
// manager, creates the device's media process and wires window, media session and process
// together. The route's packets and settings then reach the process under one lock from any
// thread. The base follows first frame, frame size and window geometry, keeps the draw area and
// the watermark up to date, gathers statistics once a second, answers the window's requests for
// its own device id only, and closes everything in a fixed order. A process error is handed on
// once as sig_error, or closes the receiver.
class ReceiverObject : public QObject {
  Q_OBJECT

 public:
  explicit ReceiverObject(QObject* parent = nullptr);
  ~ReceiverObject() override;

  // ---- Virtual operations the route receivers override ----
  virtual void switchClarity(int clarityLevel, int fpsLevel);
  virtual void switchClarityByUser(int clarityLevel, int fpsLevel);
  // The base turns automatic quality off, whatever the argument.
  virtual void setNetworkAutoQualityUserEnabled(bool enabled);
  // True once closed; false when the media manager refused (nothing changed then).
  virtual bool close();
  virtual int getNetworkDelay();
  virtual qint64 getNetworkDelayUpdateMsecs();
  virtual void closeSelf();
  virtual void inputEvent(const AVMediaInputEvent& event);
  virtual void clear();
  virtual void switchAutoNetworkClarity(int clarityLevel, int fpsLevel);

  // ---- Identity ----
  QString getDeviceName() const { return mediaSession_->info().deviceName; }
  void setDeviceName(const QString& name) { mediaSession_->info().deviceName = name; }
  QString getDeviceID() const { return mediaSession_->info().deviceId; }
  void setDeviceID(const QString& id) { mediaSession_->info().deviceId = id; }
  QString getDeviceGuid() const { return mediaSession_->info().deviceGuid; }
  void setDeviceGuid(const QString& guid) { mediaSession_->info().deviceGuid = guid; }
  int getDeviceConnectType() const { return mediaSession_->info().connectType; }
  void setDeviceConnectType(int type) { mediaSession_->info().connectType = type; }
  bool mergeWindow() const { return mediaSession_->info().mergedWindow; }
  CMediaSession* mediaSession() const { return mediaSession_.get(); }
  CanvasContainerWindow* window() const { return window_; }
  QWidget* getUI() const;
  bool hasMediaProcess() const;
  AVMediaProcess* mediaProcess() const { return mediaProcess_; }
  AVMediaRenderHost* renderHost() const { return renderHost_; }
  void setRtmpPacketPlayback(bool enabled) { rtmpPacketPlayback_ = enabled; }
  // Nothing in the base; route receivers call it after createWindow.
  virtual void init() {}

  // Takes the device's cast window (hidden when `show` is false or the screen wall is on) and
  // the shared render host, creates the media process and wires them together.
  void createWindow(RenderContextType context, int colorSpace, bool show);
  // Creates and starts only the device's media process on `host`, without a window.
  void createMediaProcess(AVMediaRenderHost* host, RenderContextType context, int colorSpace);
  // A render host that createWindow takes instead of the media manager's, for a caller that
  // brings its own (null: the media manager's).
  static void setSharedRenderHost(AVMediaRenderHost* host);

  // ---- Forwarding to the media process; dropped after release or without a process ----
  void pushVideoPacket(int track, const unsigned char* data, int length, QRect crop = {},
                       int callerValue = 0);
  void pushVideoStream(int track, const unsigned char* data, int length, QRect crop = {},
                       int callerValue = 0);
  void pushAudioPacket(int track, const unsigned char* data, int length, bool audioOnly);
  void pushMargins(QMargins margins);
  void pushOrientation(int degrees);
  void pushSize(QSize size);
  void setVideoCodecID(int codecId);
  void setAudioCodecID(int codecId);
  int getAudioCodecID() const;
  void setAudioChannels(int channels);
  void setAudioSamplerate(int sampleRate);
  void setAudioFormat(int format);
  void setAudioOffset(int offset);
  void setVolumePrefix(float value);
  void pushAudioEnd();
  void pushAudioFlush();
  void pushMetadata(const QByteArray& bytes);
  void pushAudioConverart(const QByteArray& bytes);
  AVMediaSourcePolicy sourcePolicy() const;
  AVMediaOutputTransform outputTransform() const { return outputTransform_; }

  // ---- State ----
  void setScreenOffState(bool screenOff);
  void setVideoPausedState(bool paused);
  void setWindowVisible(bool visible);
  void updateHardwareDecodeEnabled();
  // Media process thread: this receiver starts or stops holding a hardware decode session.
  void setHardwareDecodeSessionActive(bool active);
  bool hardwareDecodeSessionActive() const { return hardwareDecodeActive_.load(); }

  // ---- Draw area and watermark ----
  void updateDrawAreaRect();
  void updateWaterMaskFromSettings();
  void updateWaterMaskImageForContentRect(const QRect& contentRect);
  void updateMediaSettingsFromSettings();
  AVMediaWaterMask waterMask() const;

  // ---- Network auto quality ----
  void setNetworkAutoQualityEnabled(bool enabled, bool relaxed);
  void resetNetworkAutoQualityState();
  void setNetworkDelaySample(int delayMs, qint64 sampleTimeMs);
  void updateNetworkAutoQuality();
  void onAutoNetworkClarityResult(bool success, int clarityLevel, int fpsLevel);
  bool hasPendingNetworkAutoClarity() const { return autoQuality_.hasPending(); }
  const NetworkAutoQuality& networkAutoQuality() const { return autoQuality_; }

 signals:
  void videoEncodeChanged(bool state, QString error);
  void sig_videoScreenStatus(int orientation);
  void sig_setUrl(QString url);
  void sig_error(int error);
  void canvasInputEvent(const AVMediaInputEvent& event);

 public slots:
  void firstFrameArrived(bool audioMode);
  void containerClosed();
  void frameSizeChanged(QSize size);
  void waterMaskChanged(QImage image, QRectF rect, int alignmentH, int alignmentV, int showType,
                        int alpha, float zoomValue, const QString& deviceId = QString());
  void updateWaterMaskContentRect(const QString& deviceID, const QRect& contentRect);
  virtual void switchLowFps();
  virtual void dxgiCompatibilityError();

 protected:
  // Set by a route receiver once its close went through: everything is dropped from then on.
  std::atomic<bool> released_{false};
  bool peerEnded_ = false;

 private:
  // Runs `call` on the media process under the lock, unless released or without a process.
  template <typename Call>
  void forward(Call&& call);
  bool isOwnDevice(const QString& deviceId) const;
  void connectProcess(AVMediaProcess* process);
  void connectWindow();
  void connectSessionRequests();
  void registerPresentation(bool visible);
  void handleProcessTermination();
  void updateStatistics();
  bool hardwareDecodeAdmitted() const;
  void rotateCanvas(unsigned long long serial);
  void mirrorCanvas(bool mirror);
  void showPopup(const QString& text);

  mutable QMutex lock_;
  CanvasContainerWindow* window_ = nullptr;
  bool closed_ = false;
  AVMediaRenderHost* renderHost_ = nullptr;
  AVMediaProcess* mediaProcess_ = nullptr;  // owned; guarded by lock_
  RenderContextType renderContextType_ = RenderContextComputer;
  bool rtmpPacketPlayback_ = false;
  AVMediaSourcePolicy sourcePolicy_;  // guarded by lock_
  AVMediaOutputTransform outputTransform_;
  AVMediaWaterMask waterMask_;                 // guarded by lock_
  NetworkAutoQuality autoQuality_;
  int audioCodecId_ = 0;  // guarded by lock_
  int frameState_ = 1;
  QSize frameSize_{-1, -1};
  QRect areaScaleDrawRect_;
  QSize waterMaskContentSize_{-1, -1};         // guarded by lock_
  QRect waterMaskContentRect_;                 // guarded by lock_
  std::uint64_t waterMaskGeneration_ = 0;      // guarded by lock_
  QTimer statsTimer_;
  std::atomic<bool> hardwareDecodeActive_{false};
  std::unique_ptr<CMediaSession> mediaSession_;
};

template <typename Call>
void ReceiverObject::forward(Call&& call) {
  QMutexLocker locker(&lock_);
  if (released_.load() || mediaProcess_ == nullptr) return;
  call(*mediaProcess_);
}

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_OBJECT_H
