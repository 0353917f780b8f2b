#ifndef ZEPH_AV_AV_MEDIA_PROCESS_H
#define ZEPH_AV_AV_MEDIA_PROCESS_H

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "av/av_media_audio_player.h"
#include "av/av_media_decoded_frame.h"
#include "av/av_media_error.h"
#include "av/av_media_file_player.h"
#include "av/av_media_process_tasks.h"
#include "av/av_media_render.h"
#include "av/av_media_render_host_health_check.h"
#include "av/av_media_stream_player.h"
#include "av/av_media_task_group.h"
#include "av/av_media_thread.h"

class AVMediaRenderHost;

// The media pipeline of one cast device. Every public operation may be called from any
// thread: it becomes a numbered task of the process's own worker, which alone touches the
// player and the renderer. The first failure ends the device: it is reported once, and the
// process takes no further input until it is cleared.
class AVMediaProcess : public QObject, public AVMediaThread {
  Q_OBJECT

 public:
  explicit AVMediaProcess(QObject* parent = nullptr);
  ~AVMediaProcess() override;

  void initialize(AVMediaRenderHost* host, int renderContextType, const QString& deviceId);
  void clear();
  void setRtmpPacketPlayback(bool enabled) { rtmpPacketPlayback_ = enabled; }
  bool isFilePlayer() const;
  AVMediaStreamPlayer* streamPlayer() const { return streamPlayer_.get(); }
  // The device's renderer, where output tasks take their pictures.
  AVMediaRender* render() const { return render_.get(); }
  // The device's output tasks; null before the first initialisation.
  AVMediaTaskGroup* taskGroup() const { return taskGroupView_.load(); }

  void setColorSpace(int colorSpace);
  void setVideoOutputTransform(const AVMediaOutputTransform& transform,
                               unsigned long long sequence);
  void setWaterMask(const AVMediaWaterMask& waterMask);
  void setRecordAnnotationOverlay(const QImage& image);
  void setHardwareDecodeEnabled(bool enabled);
  void setVideoCodecID(int codecId);
  void setAudioCodecID(int codecId);
  void setAudioFormat(int format);
  void setAudioSampleRate(int sampleRate);
  void setAudioChannels(int channels);
  void setVolumePrefix(float value);
  void setVolumeSuffix(float value);
  void setVolumeSuffixMute(bool mute);
  void setAudioOffset(int offset);
  void setDecoderGpuPriority(int priority);

  void pushVideoPacket(int track, const unsigned char* data, int size,
                       const AVMediaSourcePolicy& policy, QRect crop = {}, int callerValue = 0);
  void pushVideoStream(int track, const unsigned char* data, int size,
                       const AVMediaSourcePolicy& policy, QRect crop = {}, int callerValue = 0);
  void pushVideoInput(const AVMediaVideoInput& input);
  void pushAudioPacket(int track, const unsigned char* data, int size, bool audioOnly);
  void pushAudioInput(const AVMediaAudioInput& input);
  void pushAudioEnd();
  void pushAudioFlush();
  void pushMetadata(const QByteArray& bytes);
  void pushAudioConverart(const QByteArray& bytes);
  void openUrl(const QString& url);
  // Control of the file player; nothing in stream mode.
  void playFile();
  void pauseFile();
  void stopFile();
  void seekFile(int ms);
  void switchSoftwareFrames();
  void testDecoderTimeout(int mediaType, int track, int function, long long maxTimeout);
  void testDecoderError(int mediaType, int track, int function, int errorCode, int count);

  // Errors and health.
  void reportError(AVMediaError code);
  bool hasError() const { return errorCode_.load() != kAVMediaErrorNone; }
  AVMediaError errorCode() const { return errorCode_.load(); }
  AVMediaError takeTerminationNotificationError();
  bool resourcesAbandoned() const;
  // Shortens the render-thread hang stages; for tests.
  void setRenderHangStageMilliseconds(int milliseconds) { hangStageMs_ = milliseconds; }

  // Statistics of the last one-second window.
  int getReceivedDataRate() const { return dataRate_.load(); }
  int getReceiveFrameRate() const { return videoFrameRate_.load(); }
  int getReceiveAudioFrameRate() const { return audioFrameRate_.load(); }
  int getRenderFrameRate() const { return renderFrameRate_.load(); }
  QString getVideoFrameFormatName() const;
  std::int64_t getVideoCacheSize() const;
  std::int64_t getAudioCacheSize() const;

 signals:
  void videoFrameArrived(const AVMediaDecodedVideoFrame& frame);
  void videoOutputTransformApplied(int rotation, unsigned long long sequence);
  void switchLowFps();
  void showStateChanged(int state);
  void firstFrameArrived(bool audioOnly);
  void frameSizeChanged(QSize size);
  void audioArrived(QByteArray pcm, int channels, int sampleFormat, int sampleRate);
  void audioEnd();
  void audioFlush();
  void audioMetadata(QByteArray bytes);
  void audioConverart(QByteArray bytes);
  void hardwareDecodeStateChanged(bool active);
  void errorOccurred(int error);
  void closeRequestedOnSuppressedError();
  // The file player's URL opened, its progress (duration and position in milliseconds, play
  // state) and the end of playback; emitted on the media thread.
  void fileOpened(QString url);
  void fileMediaInfoUpdated(long long duration, long long position, int playState);
  void filePlayFinished();

 protected:
  void processTask(const AVMediaTaskPtr& task) override;

 private:
  using Counter = std::atomic<std::uint64_t>;
  struct TerminationNotification {
    AVMediaError error = kAVMediaErrorNone;
    bool notified = false;
    bool taken = false;
    bool shown = false;
  };

  void post(AVMediaTaskPtr task);
  void postInt(int type, int value);
  void postDrainPlayerFrames();
  void createModules();
  void applyModuleSettings();
  void clearModules();
  void releaseModules();
  void resetRenderState();
  void resetErrorCounters();
  void runSettingTask(int type, const AVMediaTask& task);
  void pushVideoInputOnThread(const AVMediaVideoInput& input);
  void pushAudioInputOnThread(const AVMediaAudioInput& input);
  bool settlePlayerInput(bool accepted, int* failures);
  void countInputFailure(int* failures, AVMediaError error, const QString& detail);
  void applyVideoSourcePolicyOnThread(const AVMediaSourcePolicy& policy);
  void setHardwareDecodeEnabledOnThread(bool enabled);
  void setHardwareDecodeActiveOnThread(bool active);
  void openUrlOnThread(const QString& url);
  void switchSoftwareFramesOnThread();

  // The decoded-frame path.
  void drainPlayerFrames();
  void processVideoFrame(const AVMediaDecodedVideoFrame& frame);
  bool shouldOutputVideoFrameOnThread();
  bool updateVideoFrameStateOnThread(const AVMediaDecodedVideoFrame& frame);
  bool releaseVideoFrame(const AVMediaDecodedVideoFrame& frame);
  void processAudioFrame(const AVMediaDecodedAudioFrame& frame);
  void pumpAudioOnThread();
  bool audioOnlyOnThread() const;
  void updateAudioOnlyStateOnThread();

  // Health and statistics.
  void updateStatisticsOnThread();
  void updateCacheStatisticsOnThread();
  void resetStatistics();
  void checkHealthOnThread();
  void checkRenderHostHealthOnThread();
  void checkDecoderHealthOnThread();
  void checkDecoderTimeoutsOnThread();
  void checkDecoderErrorsOnThread();
  void updateLowFpsStateOnThread();
  void abandonRenderResourcesOnThread();
  void testDecoderTimeoutOnThread(const AVMediaTaskProcessDecoderDiagnostic& task);
  void testDecoderErrorOnThread(const AVMediaTaskProcessDecoderDiagnostic& task);

  std::unique_ptr<AVMediaStreamPlayer> streamPlayer_;
  std::unique_ptr<AVMediaFilePlayer> filePlayer_;
  AVMediaPlayer* player_ = nullptr;
  std::unique_ptr<AVMediaAudioPlayer> audioPlayer_;
  std::unique_ptr<AVMediaRender> render_;
  std::unique_ptr<AVMediaTaskGroup> taskGroup_;
  std::atomic<AVMediaTaskGroup*> taskGroupView_{nullptr};  // taskGroup_, for other threads
  QString deviceId_;
  int colorSpace_ = 3;
  AVMediaOutputTransform outputTransform_;
  AVMediaWaterMask waterMask_;
  QImage annotationOverlay_;
  AVMediaSourceCorrection sourceCorrection_;
  int frameRateCap_ = 0;
  double minFrameIntervalMs_ = 0.0;
  double outputSlotMs_ = 0.0;
  int renderContextType_ = 0;
  bool rtmpPacketPlayback_ = false;
  bool hardwareDecodeEnabled_ = false;
  bool hardwareDecodeActive_ = false;
  int videoCodecId_ = 0;
  int audioCodecId_ = 0;
  int audioFormat_ = 0;
  int audioSampleRate_ = 0;
  int audioChannels_ = 0;
  int decoderGpuPriority_ = 0;
  float volumePrefix_ = 1.0f;
  float volumeSuffix_ = 1.0f;
  bool volumeSuffixMute_ = false;
  int audioOffset_ = 0;
  AVMediaRenderHost* host_ = nullptr;
  std::unique_ptr<AVMediaRenderHostHealthCheck> hostHealth_;
  int hangStageMs_ = AVMediaRenderHostHealthCheck::kStageMs;
  QSize lastFrameSize_{-1, -1};
  int showState_ = -1;
  bool audioOnly_ = false;
  QByteArray audioMetadata_;
  QByteArray audioCoverArt_;

  Counter receivedBytes_{0};
  Counter receivedVideoFrames_{0};
  Counter receivedAudioFrames_{0};
  Counter renderedFrames_{0};
  Counter queuedVideoBytes_{0};
  Counter queuedVideoFrames_{0};
  Counter queuedAudioBytes_{0};
  std::atomic<int> dataRate_{0};
  std::atomic<int> videoFrameRate_{0};
  std::atomic<int> audioFrameRate_{0};
  std::atomic<int> renderFrameRate_{0};
  std::atomic<int> pixelFormat_{-1};
  std::atomic<std::int64_t> decoderVideoCache_{0};
  std::atomic<std::int64_t> audioCache_{0};
  std::atomic<AVMediaError> errorCode_{kAVMediaErrorNone};
  std::mutex notificationMutex_;
  TerminationNotification notification_;  // guarded by notificationMutex_
  std::atomic<bool> resourcesAbandoned_{false};
  std::atomic<bool> softwareFramesRequested_{false};
  int videoInputFailures_ = 0;
  int audioInputFailures_ = 0;
  int audioFrameFailures_ = 0;
  bool decoderTimeoutReported_ = false;
  std::map<QString, std::uint64_t> decoderErrorCounts_;
  std::deque<int> lowFpsWindow_;
  std::int64_t statisticsWindowStartNs_ = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_PROCESS_H
