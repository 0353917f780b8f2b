#include "network/receiver/receiver_object.h"

#include <QMutexLocker>

#include "av/av_media_process.h"

ReceiverObject::ReceiverObject(QObject* parent)
    : QObject(parent), mediaSession_(std::make_unique<CMediaSession>()) {
  statsTimer_.setInterval(1000);
  connect(&statsTimer_, &QTimer::timeout, this, &ReceiverObject::updateStatistics,
          Qt::DirectConnection);
  statsTimer_.start();
}

ReceiverObject::~ReceiverObject() {
  QMutexLocker locker(&lock_);
  if (mediaProcess_ != nullptr) {
    mediaProcess_->clear();
    delete mediaProcess_;
    mediaProcess_ = nullptr;
  }
}

bool ReceiverObject::hasMediaProcess() const {
  QMutexLocker locker(&lock_);
  return mediaProcess_ != nullptr;
}

void ReceiverObject::createMediaProcess(AVMediaRenderHost* host, RenderContextType context,
                                        int colorSpace) {
  renderContextType_ = context;
  renderHost_ = host;
  mediaSession_->info().renderContextType = context;
  AVMediaProcess* process = nullptr;
  {
    QMutexLocker locker(&lock_);
    if (mediaProcess_ == nullptr) mediaProcess_ = new AVMediaProcess(nullptr);
    process = mediaProcess_;
  }
  process->setRtmpPacketPlayback(rtmpPacketPlayback_);
  connect(process, &AVMediaProcess::errorOccurred, this,
          &ReceiverObject::handleProcessTermination, Qt::QueuedConnection);
  connect(process, &AVMediaProcess::closeRequestedOnSuppressedError, this,
          &ReceiverObject::handleProcessTermination, Qt::QueuedConnection);
  connect(process, &AVMediaProcess::showStateChanged, mediaSession_.get(),
          &CMediaSession::slot_showStateChanged,
          static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
  connect(process, &AVMediaProcess::audioArrived, mediaSession_.get(),
          &CMediaSession::audioArrived);
  connect(process, &AVMediaProcess::audioFlush, mediaSession_.get(), &CMediaSession::audioFlush);
  connect(process, &AVMediaProcess::audioMetadata, mediaSession_.get(),
          &CMediaSession::audioMetadata);
  connect(process, &AVMediaProcess::audioConverart, mediaSession_.get(),
          &CMediaSession::audioConverart);
  process->initialize(host, context, getDeviceID());
  process->setColorSpace(colorSpace);
  process->setVideoOutputTransform(outputTransform_, 0);
}

namespace {
std::atomic<AVMediaRenderHost*> sharedRenderHost{nullptr};
}  // namespace

void ReceiverObject::setSharedRenderHost(AVMediaRenderHost* host) { sharedRenderHost.store(host); }

void ReceiverObject::createWindow(RenderContextType context, int colorSpace, bool show) {
  Q_UNUSED(show);
  createMediaProcess(sharedRenderHost.load(), context, colorSpace);
}

// The process's one termination: an error with a text for the user goes to the route, a
// suppressed one only closes the receiver.
void ReceiverObject::handleProcessTermination() {
  if (released_.load()) return;
  int error = 0;
  {
    QMutexLocker locker(&lock_);
    if (mediaProcess_ == nullptr) return;
    error = mediaProcess_->takeTerminationNotificationError();
  }
  if (error >= 1) {
    emit sig_error(error);
  } else {
    close();
  }
}

template <typename Call>
void ReceiverObject::forward(Call&& call) {
  QMutexLocker locker(&lock_);
  if (released_.load() || mediaProcess_ == nullptr) return;
  call(*mediaProcess_);
}

void ReceiverObject::pushVideoPacket(int track, const unsigned char* data, int length, QRect crop,
                                     int callerValue) {
  forward([&](AVMediaProcess& process) {
    process.pushVideoPacket(track, data, length, sourcePolicy_, crop, callerValue);
  });
}

void ReceiverObject::pushVideoStream(int track, const unsigned char* data, int length, QRect crop,
                                     int callerValue) {
  forward([&](AVMediaProcess& process) {
    process.pushVideoStream(track, data, length, sourcePolicy_, crop, callerValue);
  });
}

void ReceiverObject::pushAudioPacket(int track, const unsigned char* data, int length,
                                     bool audioOnly) {
  forward([&](AVMediaProcess& p) { p.pushAudioPacket(track, data, length, audioOnly); });
}

void ReceiverObject::setVideoCodecID(int codecId) {
  forward([&](AVMediaProcess& p) { p.setVideoCodecID(codecId); });
}
void ReceiverObject::setAudioChannels(int channels) {
  forward([&](AVMediaProcess& p) { p.setAudioChannels(channels); });
}
void ReceiverObject::setAudioSamplerate(int rate) {
  forward([&](AVMediaProcess& p) { p.setAudioSampleRate(rate); });
}
void ReceiverObject::setAudioFormat(int format) {
  forward([&](AVMediaProcess& p) { p.setAudioFormat(format); });
}
void ReceiverObject::setAudioOffset(int offset) {
  forward([&](AVMediaProcess& p) { p.setAudioOffset(offset); });
}
void ReceiverObject::setVolumePrefix(float value) {
  forward([&](AVMediaProcess& p) { p.setVolumePrefix(value); });
}
void ReceiverObject::pushAudioEnd() {
  forward([](AVMediaProcess& p) { p.pushAudioEnd(); });
}
void ReceiverObject::pushAudioFlush() {
  forward([](AVMediaProcess& p) { p.pushAudioFlush(); });
}
void ReceiverObject::pushMetadata(const QByteArray& bytes) {
  forward([&](AVMediaProcess& p) { p.pushMetadata(bytes); });
}
void ReceiverObject::pushAudioConverart(const QByteArray& bytes) {
  forward([&](AVMediaProcess& p) { p.pushAudioConverart(bytes); });
}

void ReceiverObject::setAudioCodecID(int codecId) {
  QMutexLocker locker(&lock_);
  audioCodecId_ = codecId;
  if (released_.load() || mediaProcess_ == nullptr) return;
  mediaProcess_->setAudioCodecID(codecId);
}

int ReceiverObject::getAudioCodecID() const {
  QMutexLocker locker(&lock_);
  return audioCodecId_;
}

void ReceiverObject::pushMargins(QMargins margins) {
  QMutexLocker locker(&lock_);
  if (released_.load()) return;
  sourcePolicy_.left = margins.left();
  sourcePolicy_.top = margins.top();
  sourcePolicy_.right = margins.right();
  sourcePolicy_.bottom = margins.bottom();
}

void ReceiverObject::pushOrientation(int degrees) {
  QMutexLocker locker(&lock_);
  if (released_.load()) return;
  switch (degrees) {
    case 90: sourcePolicy_.orientation = 3; break;
    case 180: sourcePolicy_.orientation = 2; break;
    case 270: sourcePolicy_.orientation = 1; break;
    default: sourcePolicy_.orientation = 0; break;
  }
}

void ReceiverObject::pushSize(QSize size) {
  QMutexLocker locker(&lock_);
  if (released_.load()) return;
  const bool valid = size.width() > 0 && size.height() > 0;
  sourcePolicy_.width = valid ? size.width() : -1;
  sourcePolicy_.height = valid ? size.height() : -1;
}

AVMediaSourcePolicy ReceiverObject::sourcePolicy() const {
  QMutexLocker locker(&lock_);
  return sourcePolicy_;
}

void ReceiverObject::setScreenOffState(bool screenOff) {
  mediaSession_->info().screenOff = screenOff;
  emit mediaSession_->onScreenStateChanged(getDeviceID());
}

void ReceiverObject::setVideoPausedState(bool paused) {
  if (mediaSession_->info().videoPaused == paused) return;
  mediaSession_->info().videoPaused = paused;
  emit mediaSession_->onVideoPausedStateChanged(getDeviceID());
}

void ReceiverObject::updateStatistics() {
  QMutexLocker locker(&lock_);
  if (mediaProcess_ == nullptr) return;
  MediaSessionInfo& info = mediaSession_->info();
  info.receivedDataRate = mediaProcess_->getReceivedDataRate();
  info.receiveFrameRate = mediaProcess_->getReceiveFrameRate();
  info.receiveAudioFrameRate = mediaProcess_->getReceiveAudioFrameRate();
  info.renderFrameRate = mediaProcess_->getRenderFrameRate();
  info.videoFrameFormatName = mediaProcess_->getVideoFrameFormatName();
  info.videoCacheSize = mediaProcess_->getVideoCacheSize();
  info.audioCacheSize = mediaProcess_->getAudioCacheSize();
}

void ReceiverObject::clear() {
  QMutexLocker locker(&lock_);
  if (mediaProcess_ != nullptr) mediaProcess_->clear();
}

bool ReceiverObject::close() {
  if (closed_) return true;
  closed_ = true;
  statsTimer_.stop();
  {
    QMutexLocker locker(&lock_);
    if (mediaProcess_ != nullptr) {
      mediaProcess_->clear();
      delete mediaProcess_;
      mediaProcess_ = nullptr;
    }
  }
  renderHost_ = nullptr;
  deleteLater();
  return true;
}
