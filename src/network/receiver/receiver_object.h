#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_OBJECT_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_OBJECT_H

#include <QByteArray>
#include <QMargins>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_scene.h"
#include "av/session/media_session.h"

class AVMediaProcess;
class AVMediaRenderHost;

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

// The base of the per-route receivers: the device's identity in its media session, and the
// device's media process, which the route's packets and settings reach under one lock from
// any thread. A process error is handed on once as sig_error, or closes the receiver.
class ReceiverObject : public QObject {
  Q_OBJECT

 public:
  explicit ReceiverObject(QObject* parent = nullptr);
  ~ReceiverObject() override;

  QString getDeviceName() const { return mediaSession_->info().deviceName; }
  void setDeviceName(const QString& name) { mediaSession_->info().deviceName = name; }
  QString getDeviceID() const { return mediaSession_->info().deviceId; }
  void setDeviceID(const QString& id) { mediaSession_->info().deviceId = id; }
  QString getDeviceGuid() const { return mediaSession_->info().deviceGuid; }
  void setDeviceGuid(const QString& guid) { mediaSession_->info().deviceGuid = guid; }
  int getDeviceConnectType() const { return mediaSession_->info().connectType; }
  void setDeviceConnectType(int type) { mediaSession_->info().connectType = type; }
  CMediaSession* mediaSession() const { return mediaSession_.get(); }
  bool hasMediaProcess() const;
  AVMediaProcess* mediaProcess() const { return mediaProcess_; }
  void setRtmpPacketPlayback(bool enabled) { rtmpPacketPlayback_ = enabled; }

  // Creates and starts the device's media process on `host` (the window side joins with the
  // cast window).
  void createMediaProcess(AVMediaRenderHost* host, RenderContextType context, int colorSpace);
  // Opens the device's media on the shared render host. Until the cast window joins, the
  // host is the one handed to setSharedRenderHost and `show` is not used.
  void createWindow(RenderContextType context, int colorSpace, bool show);
  static void setSharedRenderHost(AVMediaRenderHost* host);
  // Route receivers call it after createWindow.
  virtual void init() {}

  // Forwarding to the media process; dropped after release or without a process.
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

  void setScreenOffState(bool screenOff);
  void setVideoPausedState(bool paused);

  virtual bool close();
  virtual void clear();

 signals:
  void sig_error(int error);
  // 1 when the picture is wider than high, 2 otherwise.
  void sig_videoScreenStatus(int orientation);
  void sig_setUrl(QString url);

 protected:
  // Set by a route receiver once its close went through: everything is dropped from then on.
  std::atomic<bool> released_{false};
  bool peerEnded_ = false;

 private:
  // Runs `call` on the media process under the lock, unless released or without a process.
  template <typename Call>
  void forward(Call&& call);
  void handleProcessTermination();
  void updateStatistics();

  mutable QMutex lock_;
  bool closed_ = false;
  AVMediaRenderHost* renderHost_ = nullptr;
  AVMediaProcess* mediaProcess_ = nullptr;  // owned; guarded by lock_
  RenderContextType renderContextType_ = RenderContextComputer;
  bool rtmpPacketPlayback_ = false;
  AVMediaSourcePolicy sourcePolicy_;  // guarded by lock_
  AVMediaOutputTransform outputTransform_;
  int audioCodecId_ = 0;  // guarded by lock_
  QTimer statsTimer_;
  std::unique_ptr<CMediaSession> mediaSession_;
};

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_OBJECT_H
