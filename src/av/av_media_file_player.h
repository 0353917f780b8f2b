#ifndef ZEPH_AV_AV_MEDIA_FILE_PLAYER_H
#define ZEPH_AV_AV_MEDIA_FILE_PLAYER_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>

#include "av/av_media_player.h"
#include "vidora/vidora_audio.h"
#include "vidora/vidora_decoder.h"

// Plays a media file or URL through the media core's pull decoder. Audio is resampled to
// 48 kHz 16-bit stereo and released in 20 ms blocks at real-time pace; it drives the clock
// that video frames are released by (late ones are dropped). Once the audio has ended the
// video runs on a clock of its own. Every call comes from the media thread, which calls
// update() on each tick; the library's callbacks touch only atomics.
class AVMediaFilePlayer : public QObject, public AVMediaPlayer {
  Q_OBJECT

 public:
  enum PlayState : int { Stopped = 0, Playing = 1, Paused = 2 };

  explicit AVMediaFilePlayer(QObject* parent = nullptr);
  ~AVMediaFilePlayer() override;

  bool open(const QString& url);
  void play();
  void pause();
  void seek(int ms);
  void stop();

  void update() override;
  void close() override;
  void setHardwareDecodeEnabled(bool enabled) override;
  void setD3D11Device(void* device) override;
  void setGpuPriority(int priority) override;
  bool switchSoftwareFrames() override;
  AVMediaError takeError() override;
  bool takeVideoFrame(AVMediaDecodedVideoFrame* frame) override;
  bool takeAudioFrame(AVMediaDecodedAudioFrame* frame) override;
  bool releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) override;

  int state() const { return playState_.load(); }
  QString url() const { return url_; }
  std::int64_t position() const;
  std::int64_t playbackPosition() const { return position(); }
  std::int64_t videoCacheSize() const;
  std::int64_t audioCacheSize() const;

 signals:
  void mediaOpened(QString url);
  void mediaInfoUpdated(qint64 duration, qint64 position, int playState);
  void playFinished();

 private:
  struct Pending {
    LM_DecoderFrame* frame = nullptr;
    LM_DecoderFrameInfo info{};
    std::int64_t time = 0;
  };

  void dispatchOpenEvent();
  void updateAudioFrames();
  void updateVideoFrames();
  void queueDueAudioFrames();
  bool ensurePendingFrame(int stream);
  bool resamplePendingAudioFrame();
  bool ensureAudioResampler();
  void releaseAudioResampler();
  void clearPendingFrames();
  void resetFrameTimeline(std::int64_t position);
  void resetPlayback();
  std::int64_t audioMasterPosition() const;
  std::int64_t videoMasterPosition();
  bool audioPlaybackComplete() const;
  void resumeVideoTailClock();
  void pauseVideoTailClock();
  void updateEofState();
  void updateMediaInfoEvent();
  bool rejectSettingWhenOpen(const char* name) const;
  void setError(AVMediaError error);
  void handleDecoderOpen(int result, const char* text, const LM_DecoderOpenContext* context);

  static void decoderOpenCallback(int result, const char* message,
                                  LM_DecoderOpenContext* context, void* user);
  static void decoderInterruptCallback(LM_Decoder* decoder, int code, char* text, void* user);

  QString url_;
  QByteArray urlBytes_;
  std::atomic<int> playState_{Stopped};
  std::atomic<bool> opening_{false};
  std::atomic<bool> opened_{false};
  std::atomic<bool> openEventPending_{false};
  bool openDispatched_ = false;
  std::atomic<AVMediaError> error_{kAVMediaErrorNone};
  std::atomic<std::int64_t> duration_{0};
  int seekPosition_ = 0;
  LM_Decoder* decoder_ = nullptr;
  std::array<Pending, 2> pending_{};  // video, audio
  std::deque<AVMediaDecodedVideoFrame> readyVideo_;
  std::deque<AVMediaDecodedAudioFrame> readyAudio_;
  Resampler* resampler_ = nullptr;
  LM_AudioParams resamplerInput_{0, 0, -1, 0};
  QByteArray pcm_;
  std::int64_t nextAudioOutputTime_ = 0;
  std::int64_t audioMasterClock_ = 0;
  bool audioOutputStarted_ = false;
  bool blockClockStarted_ = false;
  bool hardwareDecodeEnabled_ = false;
  std::atomic<bool> softwareFrames_{true};
  int gpuPriority_ = 0;
  std::array<bool, 2> ended_{};  // video, audio
  bool finished_ = false;
  bool timeOffsetKnown_ = false;
  std::int64_t timeOffset_ = 0;
  std::int64_t basePosition_ = 0;
  std::int64_t nextBlockDueNs_ = 0;
  bool tailClockActive_ = false;
  std::int64_t tailClockBase_ = 0;
  std::int64_t tailClockStartNs_ = 0;
  std::int64_t lastMediaInfoNs_ = 0;
  int droppedVideoFrames_ = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_FILE_PLAYER_H
