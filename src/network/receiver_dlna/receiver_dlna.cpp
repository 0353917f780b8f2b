#include "network/receiver_dlna/receiver_dlna.h"

#include <QPointer>
#include <QUrl>
#include <QtDebug>

#include "av/av_media_process.h"
#include "av/session/media_session.h"
#include "base/log_msg.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_session_adapter.h"

namespace {

constexpr int kMediaErrorBase = 58004;
constexpr int kOpenFailed = 1;

}  // namespace

ReceiverDLNA::ReceiverDLNA(QObject* parent) : ReceiverObject(parent) {}

bool ReceiverDLNA::isPlayableUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !parsed.host().isEmpty();
}

void ReceiverDLNA::init(Adapter* adapter) {
  adapter_ = adapter;
  connect(adapter, &Adapter::signalMediaUrl, this, &ReceiverDLNA::mediaUrl);
  connect(adapter, &Adapter::signalMetadata, this, &ReceiverDLNA::mataData);
  connect(adapter, &Adapter::signalPlay, this, &ReceiverDLNA::play);
  connect(adapter, &Adapter::signalPause, this, &ReceiverDLNA::pause);
  connect(adapter, &Adapter::signalStop, this, &ReceiverDLNA::stop);
  connect(adapter, &Adapter::signalSeek, this, &ReceiverDLNA::seek);
  connect(adapter, &Adapter::signalFinished, this, &ReceiverDLNA::finished);
  connect(adapter, &Adapter::signalSwitchUrl, this, &ReceiverDLNA::switchUrl);

  connect(this, &ReceiverDLNA::sig_play_finished, adapter, &Adapter::reportFinished,
          Qt::DirectConnection);
  connect(this, &ReceiverDLNA::sig_close, adapter,
          qOverload<CastScreen::CastScreenCloseFlag>(&Adapter::requestClose), Qt::DirectConnection);
  connect(this, &ReceiverDLNA::sig_play_loaded, adapter, &Adapter::reportLoaded,
          Qt::DirectConnection);
  connect(this, &ReceiverDLNA::sig_update_media_info, adapter, &Adapter::reportMediaInfo,
          Qt::DirectConnection);
  connect(this, &ReceiverObject::sig_videoScreenStatus, adapter, &Adapter::reportOrientation);

  const CastScreen::TargetDevice device = adapter->targetDevice();
  setDeviceName(device.deviceName);
  setDeviceID(device.deviceId);
  setDeviceGuid(device.identityText);
  setDeviceConnectType(device.connectType);
}

void ReceiverDLNA::mediaUrl(QString url) {
  if (hasMediaProcess()) {
    switchUrl(url);
    return;
  }
  createWindow(RenderContextDLNA, 1, true);
  if (AVMediaProcess* process = mediaProcess()) {
    connect(process, &AVMediaProcess::fileOpened, this, &ReceiverDLNA::MediaOpen,
            Qt::QueuedConnection);
    connect(process, &AVMediaProcess::fileMediaInfoUpdated, this, &ReceiverDLNA::UpdateMediaInfo,
            Qt::QueuedConnection);
    connect(process, &AVMediaProcess::filePlayFinished, this, &ReceiverDLNA::PlayFinished,
            Qt::QueuedConnection);
  }
  QPointer<Adapter> adapter(adapter_);
  connect(
      this, &ReceiverObject::sig_error, adapter_,
      [adapter](int code) {
        if (adapter) adapter->reportMediaError(code + kMediaErrorBase);
      },
      Qt::QueuedConnection);
  openUrl(url);
  qDebug() << "ReceiverDLNA media url:" << url;
  init();
}

void ReceiverDLNA::openUrl(const QString& url) {
  AVMediaProcess* process = mediaProcess();
  if (process == nullptr) return;
  // The URL comes from any controller on the network: local files and other schemes stay
  // closed to it.
  if (!isPlayableUrl(url)) {
    LOG(ERROR) << "ReceiverDLNA refused a URL that is not http or https";
    process->reportError(kOpenFailed);
    return;
  }
  process->openUrl(url);
}

void ReceiverDLNA::switchUrl(QString url) {
  emit sig_play_finished();
  emit sig_setUrl(url);
  if (!hasMediaProcess()) return;
  updateHardwareDecodeEnabled();
  openUrl(url);
}

void ReceiverDLNA::mataData(QString title, QString, QString) {
  setDeviceName(title);
  mediaSession()->updateTitleDLNA(getDeviceID(), title);
}

void ReceiverDLNA::play() {
  if (AVMediaProcess* process = mediaProcess()) process->playFile();
}

void ReceiverDLNA::pause() {
  if (AVMediaProcess* process = mediaProcess()) process->pauseFile();
}

void ReceiverDLNA::stop() {
  if (AVMediaProcess* process = mediaProcess()) process->stopFile();
  emit sig_play_finished();
}

void ReceiverDLNA::seek(double position) {
  if (AVMediaProcess* process = mediaProcess()) process->seekFile(static_cast<int>(position));
}

void ReceiverDLNA::finished() {
  peerEnded_ = true;
  clear();
  close();
}

void ReceiverDLNA::MediaOpen(QString url) { emit sig_play_loaded(url); }

void ReceiverDLNA::UpdateMediaInfo(long long duration, long long position, int state) {
  emit sig_update_media_info(duration, position, state);
}

void ReceiverDLNA::PlayFinished() {
  if (AVMediaProcess* process = mediaProcess()) process->stopFile();
  emit sig_play_finished();
}

bool ReceiverDLNA::close() {
  const bool result = ReceiverObject::close();
  if (!result || released_.load()) return result;
  released_.store(true);
  if (!peerEnded_) {
    emit sig_play_finished();
    emit sig_close(CastScreen::CastScreenCloseFlag::UserClose);
  }
  clear();
  return result;
}

void ReceiverDLNA::clear() { ReceiverObject::clear(); }
