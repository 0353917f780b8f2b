#include "network/receiver/receiver_object.h"

#include <QMutexLocker>

#include "UI/castWindow/canvas_container_window.h"
#include "av/av_media_process.h"
#include "av/av_media_render_host.h"
#include "config/settings.h"
#include "mgr/media/media_manager.h"
#include "network/msg_forward_center.h"

ReceiverObject::ReceiverObject(QObject* parent)
    : QObject(parent), mediaSession_(std::make_unique<CMediaSession>()) {
  CastScreen::registerCastScreenMetaTypes();
  connect(Settings::instance(), &Settings::signalSettingChanged, this,
          [this](int) {
            if (!closed_) updateMediaSettingsFromSettings();
          },
          Qt::QueuedConnection);
  connect(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalWatermarkUpdate, this,
          &ReceiverObject::waterMaskChanged);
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

// ---- virtual operations --------------------------------------------------------------------

void ReceiverObject::switchClarity(int /*clarityLevel*/, int /*fpsLevel*/) {}

void ReceiverObject::switchClarityByUser(int clarityLevel, int fpsLevel) {
  switchClarity(clarityLevel, fpsLevel);
}

void ReceiverObject::closeSelf() { close(); }

void ReceiverObject::containerClosed() { close(); }

void ReceiverObject::dxgiCompatibilityError() {}

void ReceiverObject::inputEvent(const AVMediaInputEvent& event) { emit canvasInputEvent(event); }

void ReceiverObject::clear() {
  QMutexLocker locker(&lock_);
  if (mediaProcess_ != nullptr) mediaProcess_->clear();
}

// ---- identity ------------------------------------------------------------------------------

QWidget* ReceiverObject::getUI() const {
  return window_ == nullptr ? nullptr : window_->getClientWidget();
}

bool ReceiverObject::hasMediaProcess() const {
  QMutexLocker locker(&lock_);
  return mediaProcess_ != nullptr;
}

bool ReceiverObject::isOwnDevice(const QString& deviceId) const {
  return deviceId == mediaSession_->info().deviceId;
}

// ---- forwarding ----------------------------------------------------------------------------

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

// ---- state ---------------------------------------------------------------------------------

void ReceiverObject::setScreenOffState(bool screenOff) {
  mediaSession_->info().screenOff = screenOff;
  emit mediaSession_->onScreenStateChanged(getDeviceID());
}

void ReceiverObject::setVideoPausedState(bool paused) {
  if (mediaSession_->info().videoPaused == paused) return;
  mediaSession_->info().videoPaused = paused;
  emit mediaSession_->onVideoPausedStateChanged(getDeviceID());
}

// At most four receivers decode in hardware at once; a receiver holding a session does not
// count itself.
bool ReceiverObject::hardwareDecodeAdmitted() const {
  int others = MediaManager::getInstance()->hardwareSession();
  if (others > 0 && hardwareDecodeActive_.load()) --others;
  return others < 4 && Settings::instance()->getCastscreenSettingHardDecode();
}

void ReceiverObject::updateHardwareDecodeEnabled() {
  const bool enabled = hardwareDecodeAdmitted();
  mediaSession_->info().hardwareDecode = enabled;
  forward([&](AVMediaProcess& p) { p.setHardwareDecodeEnabled(enabled); });
}

void ReceiverObject::setHardwareDecodeSessionActive(bool active) {
  const bool previous = hardwareDecodeActive_.exchange(active);
  if (!previous && active) MediaManager::getInstance()->hardwareSessionAddRef();
  if (previous && !active) MediaManager::getInstance()->hardwareSessionRelease();
}

// ---- statistics ----------------------------------------------------------------------------

void ReceiverObject::updateStatistics() {
  {
    QMutexLocker locker(&lock_);
    if (mediaProcess_ != nullptr) {
      MediaSessionInfo& info = mediaSession_->info();
      info.receivedDataRate = mediaProcess_->getReceivedDataRate();
      info.receiveFrameRate = mediaProcess_->getReceiveFrameRate();
      info.receiveAudioFrameRate = mediaProcess_->getReceiveAudioFrameRate();
      info.renderFrameRate = mediaProcess_->getRenderFrameRate();
      info.videoFrameFormatName = mediaProcess_->getVideoFrameFormatName();
      info.videoCacheSize = mediaProcess_->getVideoCacheSize();
      info.audioCacheSize = mediaProcess_->getAudioCacheSize();
      const AVMediaTaskGroup* group = mediaProcess_->taskGroup();
      info.videoEncoderStatus = group == nullptr ? QString() : group->videoEncoderStatus();
    }
  }
  int delay = getNetworkDelay();
  if (delay < 0) delay = autoQuality_.delay();
  mediaSession_->info().networkDelay = delay;
  updateNetworkAutoQuality();
}

// ---- process errors ------------------------------------------------------------------------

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

// ---- close ---------------------------------------------------------------------------------

bool ReceiverObject::close() {
  if (closed_) return true;
  closed_ = true;
  MediaManager* manager = MediaManager::getInstance();
  const QString id = getDeviceID();
  if (!manager->removeMediaRender(id)) {
    closed_ = false;
    return false;
  }
  if (!mediaSession_->info().mergedWindow && window_ != nullptr) {
    if (!manager->unregisterNormalWindow(window_)) {
      closed_ = false;
      return false;
    }
    window_->close();
    window_->deleteLater();
  }
  manager->removeConnection(id);
  statsTimer_.stop();
  QMutexLocker locker(&lock_);
  if (mediaProcess_ != nullptr) {
    mediaProcess_->clear();
    delete mediaProcess_;
    mediaProcess_ = nullptr;
  }
  if (renderHost_ != nullptr) {
    if (window_ != nullptr) renderHost_->unregisterPresentationWindow(window_->presentationWindowId());
    manager->releaseHost(renderHost_);
    renderHost_ = nullptr;
  }
  deleteLater();
  window_ = nullptr;
  return true;
}
