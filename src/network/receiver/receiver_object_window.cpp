// The receiver's window side: createWindow, the connections between window, media session and
// media process, and the reactions to the window's requests and the process's notices.

#include <QMetaObject>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

#include "UI/castWindow/canvas_container_window.h"
#include "av/av_media_graphics_result.h"
#include "av/av_media_process.h"
#include "av/av_media_render_host.h"
#include "common/video_quality.h"
#include "config/settings.h"
#include "controlUI/message_tip.h"
#include "mgr/media/media_manager.h"
#include "network/receiver/receiver_input_mapping.h"
#include "network/receiver/receiver_object.h"

namespace {

constexpr int kPopupDurationMs = 3000;

int frameRateGrade(int fpsLevel) {
  switch (fpsLevel) {
    case 1: return 30;
    case 2: return 60;
    default: return 25;
  }
}

int videoGrade(int clarityLevel) {
  return clarityLevel >= 1 && clarityLevel <= 3 ? clarityLevel * 10 + 10 : 10;
}

// The decoder's GPU priority for the graphics schedule 0 to 3.
int decoderGpuPriority(int schedule) {
  static constexpr int kPriorities[] = {1, 16, 23, 30};
  return kPriorities[std::clamp(schedule, 0, 3)];
}

std::atomic<AVMediaRenderHost*> g_sharedRenderHost{nullptr};

AVMediaSceneScaleMode scaleModeOf(const CanvasContainerWindow* window) {
  return window->usesFillPresentationScaleMode() ? AVMediaSceneScaleFill : AVMediaSceneScaleFit;
}

}  // namespace

void ReceiverObject::createWindow(RenderContextType context, int colorSpace, bool show) {
  MediaManager* manager = MediaManager::getInstance();
  Settings* settings = Settings::instance();
  MediaSessionInfo& info = mediaSession_->info();
  const QString id = info.deviceId;
  renderContextType_ = context;
  info.mergedWindow = manager->mergeWindow();

  const bool visible = show && !manager->isScreenWallEnabled();
  if (info.mergedWindow) {
    window_ = manager->getMergeContainerWindow(visible);
  } else {
    window_ = manager->getStandaloneContainerWindow(visible);
    manager->registerNormalWindow(window_);
  }
  window_->setPresentationWindowVisible(visible);

  renderHost_ = g_sharedRenderHost.load();
  if (renderHost_ == nullptr) {
    renderHost_ = manager->getHost(static_cast<unsigned>(
        rendererQueueGlobalPriorityFromGraphicsSchedule(
            settings->getCastscreenSettingGraphicsSchedule())));
  }
  renderHost_->addRef();
  registerPresentation(visible);

  info.renderContextType = context;
  AVMediaProcess* process = nullptr;
  {
    QMutexLocker locker(&lock_);
    if (mediaProcess_ == nullptr) mediaProcess_ = new AVMediaProcess(nullptr);
    process = mediaProcess_;
  }
  process->setRtmpPacketPlayback(rtmpPacketPlayback_);
  connectWindow();
  connectProcess(process);
  manager->addConnection(id, mediaSession_.get());
  connectSessionRequests();

  mediaSession_->setWindow(window_);
  emit mediaSession_->windowCreated(id);
  mediaSession_->loadUserHabit(id);
  outputTransform_.mirror = info.horizontalMirror;
  manager->addMediaRender(window_, info.mergedWindow, id);
  if (renderHost_ != nullptr) {
    const QString shown = window_->currentDeviceId().isEmpty() ? id : window_->currentDeviceId();
    renderHost_->postPresentationActiveDevice(window_->presentationWindowId(), shown);
  }

  const int soundSource = settings->getCastscreenSettingSoundSource();
  int targetSize = 0;
  int frameRate = 0;
  if (context == RenderContextIOSWired) {
    int bitRate = 1000000;
    QueryMediaData2(4, 3, 1, frameRateGrade(settings->getDeviceFPSLevel(id)),
                    videoGrade(settings->getDeviceClarityLevel(id)), &frameRate, &bitRate,
                    &targetSize);
  }
  {
    QMutexLocker locker(&lock_);
    sourcePolicy_.targetSize = targetSize;
    sourcePolicy_.frameRateCap = frameRate;
  }
  process->setVolumeSuffix(static_cast<float>(settings->getDeviceVolume(id) / 100.0));
  process->setVolumeSuffixMute(soundSource != 0);
  process->setDecoderGpuPriority(
      decoderGpuPriority(settings->getCastscreenSettingGraphicsSchedule()));
  const bool hardware = hardwareDecodeAdmitted();
  info.hardwareDecode = hardware;
  process->setHardwareDecodeEnabled(hardware);

  process->initialize(renderHost_, context, id);
  process->setColorSpace(colorSpace);
  process->setVideoOutputTransform(outputTransform_, 0);
  updateWaterMaskFromSettings();
}

void ReceiverObject::setSharedRenderHost(AVMediaRenderHost* host) {
  g_sharedRenderHost.store(host);
}

void ReceiverObject::createMediaProcess(AVMediaRenderHost* host, RenderContextType context,
                                        int colorSpace) {
  renderContextType_ = context;
  if (host != nullptr && renderHost_ == nullptr) {
    renderHost_ = host;
    renderHost_->addRef();
  }
  mediaSession_->info().renderContextType = context;
  AVMediaProcess* process = nullptr;
  {
    QMutexLocker locker(&lock_);
    if (mediaProcess_ == nullptr) mediaProcess_ = new AVMediaProcess(nullptr);
    process = mediaProcess_;
  }
  process->setRtmpPacketPlayback(rtmpPacketPlayback_);
  connectProcess(process);
  process->initialize(host, context, getDeviceID());
  process->setColorSpace(colorSpace);
  process->setVideoOutputTransform(outputTransform_, 0);
}

void ReceiverObject::registerPresentation(bool visible) {
  if (renderHost_ == nullptr || window_ == nullptr) return;
  renderHost_->registerPresentationWindow(window_->presentationWindowId(),
                                          window_->presentationSurface(),
                                          window_->renderSurfacePixelSize(), visible,
                                          scaleModeOf(window_));
}

void ReceiverObject::connectWindow() {
  connect(window_, &CanvasContainerWindow::closed, this, &ReceiverObject::containerClosed);
  connect(window_, &CanvasContainerWindow::signalWindowModeChanged, this,
          &ReceiverObject::updateDrawAreaRect, Qt::QueuedConnection);
  connect(window_, &CanvasContainerWindow::signalRenderHostResize, this,
          &ReceiverObject::updateDrawAreaRect, Qt::QueuedConnection);
  connect(window_, &CanvasContainerWindow::cornerProportionalResizeUseVideoAspectChanged, this,
          &ReceiverObject::updateDrawAreaRect, Qt::QueuedConnection);
  connect(window_, &CanvasContainerWindow::signalSwitchDeviceChanged, this,
          &ReceiverObject::updateDrawAreaRect, Qt::QueuedConnection);
  // The render host follows the window's size, shown device and scale mode.
  CanvasContainerWindow* window = window_;
  connect(window_, &CanvasContainerWindow::signalRenderHostResize, this, [this, window](QSize size) {
    if (renderHost_ != nullptr) renderHost_->postPresentationResize(window->presentationWindowId(), size);
  });
  connect(window_, &CanvasContainerWindow::signalSwitchDeviceChanged, this,
          [this, window](const QString& deviceId) {
            if (renderHost_ != nullptr) {
              renderHost_->postPresentationActiveDevice(window->presentationWindowId(), deviceId);
            }
          });
  connect(window_, &CanvasContainerWindow::signalWindowModeChanged, this, [this, window] {
    if (renderHost_ != nullptr) {
      renderHost_->postPresentationScaleMode(window->presentationWindowId(), scaleModeOf(window));
    }
  });
}

void ReceiverObject::connectProcess(AVMediaProcess* process) {
  const auto unique = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
  connect(process, &AVMediaProcess::firstFrameArrived, this, &ReceiverObject::firstFrameArrived,
          unique);
  connect(process, &AVMediaProcess::frameSizeChanged, this, &ReceiverObject::frameSizeChanged,
          unique);
  connect(process, &AVMediaProcess::hardwareDecodeStateChanged, this,
          &ReceiverObject::setHardwareDecodeSessionActive, Qt::DirectConnection);
  connect(process, &AVMediaProcess::videoOutputTransformApplied, this,
          [this](int rotation, unsigned long long serial) {
            if (released_.load() || serial == 0) return;
            emit mediaSession_->canvasRotationApplied(getDeviceID(), rotation * 90, serial);
          },
          Qt::QueuedConnection);
  connect(process, &AVMediaProcess::errorOccurred, this,
          &ReceiverObject::handleProcessTermination, Qt::QueuedConnection);
  connect(process, &AVMediaProcess::closeRequestedOnSuppressedError, this,
          &ReceiverObject::handleProcessTermination, Qt::QueuedConnection);
  connect(mediaSession_.get(), &CMediaSession::popupMsg, this, &ReceiverObject::showPopup,
          Qt::DirectConnection);
  connect(process, &AVMediaProcess::showStateChanged, mediaSession_.get(),
          &CMediaSession::slot_showStateChanged,
          static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
  connect(process, &AVMediaProcess::switchLowFps, this, &ReceiverObject::switchLowFps,
          Qt::QueuedConnection);
  connect(process, &AVMediaProcess::audioArrived, mediaSession_.get(),
          &CMediaSession::audioArrived);
  connect(process, &AVMediaProcess::audioFlush, mediaSession_.get(), &CMediaSession::audioFlush);
  connect(process, &AVMediaProcess::audioMetadata, mediaSession_.get(),
          &CMediaSession::audioMetadata);
  connect(process, &AVMediaProcess::audioConverart, mediaSession_.get(),
          &CMediaSession::audioConverart);
  connect(mediaSession_.get(), &CMediaSession::setRecordAnnotationOverlay, this,
          [this](const QString& deviceId, const QImage& image) {
            if (!isOwnDevice(deviceId)) return;
            forward([&](AVMediaProcess& p) { p.setRecordAnnotationOverlay(image); });
          },
          Qt::QueuedConnection);
}

// Each request acts only for this device's id.
void ReceiverObject::connectSessionRequests() {
  qRegisterMetaType<AVMediaInputEvent>("AVMediaInputEvent");
  CMediaSession* session = mediaSession_.get();
  const auto queued = Qt::QueuedConnection;
  connect(session, &CMediaSession::resize, this, [this](const QString& id, int, int) {
    if (isOwnDevice(id)) updateDrawAreaRect();
  }, queued);
  connect(session, &CMediaSession::updateWaterMaskContentRect, this,
          &ReceiverObject::updateWaterMaskContentRect, queued);
  connect(session, &CMediaSession::close, this, [this](const QString& id) {
    if (isOwnDevice(id)) close();
  }, queued);
  connect(session, &CMediaSession::setPresentationWindowVisible, this,
          [this](const QString& id, bool visible) {
            if (isOwnDevice(id)) setWindowVisible(visible);
          },
          queued);
  connect(session, &CMediaSession::switchClarity, this, [this](const QString& id, int c, int f) {
    if (isOwnDevice(id)) switchClarity(c, f);
  }, queued);
  connect(session, &CMediaSession::switchClarityByUser, this,
          [this](const QString& id, int c, int f) {
            if (isOwnDevice(id)) switchClarityByUser(c, f);
          },
          queued);
  connect(session, &CMediaSession::switchAutoClarity, this, [this](const QString& id, bool on) {
    if (isOwnDevice(id)) setNetworkAutoQualityUserEnabled(on);
  }, queued);
  connect(session, &CMediaSession::setVolumeSuffix, this, [this](const QString& id, int volume) {
    if (!isOwnDevice(id)) return;
    mediaSession_->info().volume = volume;
    forward([&](AVMediaProcess& p) { p.setVolumeSuffix(static_cast<float>(volume / 100.0)); });
  }, queued);
  // Window habits: kept in the session and saved for the device.
  const auto keepHabit = [this, session, queued](auto signal, auto field, auto save) {
    connect(session, signal, this, [this, field, save](const QString& id, const auto& value) {
      if (!isOwnDevice(id)) return;
      mediaSession_->info().*field = value;
      (Settings::instance()->*save)(id, value);
    }, queued);
  };
  keepHabit(&CMediaSession::setMaximized, &MediaSessionInfo::maximized,
            &Settings::setDeviceIsMaximized);
  keepHabit(&CMediaSession::setFullScreenState, &MediaSessionInfo::fullScreen,
            &Settings::setDeviceIsFullScreen);
  keepHabit(&CMediaSession::setScreenRect, &MediaSessionInfo::screenGeometry,
            &Settings::setDeviceScreenGeometry);
  keepHabit(&CMediaSession::setToolbarFoldState, &MediaSessionInfo::toolbarFolded,
            &Settings::setDeviceToolbarFolded);
  connect(session, &CMediaSession::inputEvent, this,
          [this](const QString& id, const AVMediaInputEvent& event) {
            if (!isOwnDevice(id) || released_.load()) return;
            inputEvent(mapReceiverInputEvent(event, outputTransform_.mirror,
                                             mediaSession_->info().rotation));
          },
          queued);
  connect(session, &CMediaSession::rotateCanvas, this,
          [this](const QString& id, unsigned long long serial) {
            if (isOwnDevice(id)) rotateCanvas(serial);
          },
          queued);
  connect(session, &CMediaSession::mirrorCanvas, this, [this](const QString& id, bool mirror) {
    if (isOwnDevice(id)) mirrorCanvas(mirror);
  }, queued);
}

void ReceiverObject::rotateCanvas(unsigned long long serial) {
  outputTransform_.rotation = (outputTransform_.rotation + 1) % 4;
  mediaSession_->info().rotation = outputTransform_.rotation * 90;
  forward([&](AVMediaProcess& p) { p.setVideoOutputTransform(outputTransform_, serial); });
  updateDrawAreaRect();
}

void ReceiverObject::mirrorCanvas(bool mirror) {
  outputTransform_.mirror = mirror;
  forward([&](AVMediaProcess& p) { p.setVideoOutputTransform(outputTransform_, 0); });
  mediaSession_->info().horizontalMirror = mirror;
  Settings::instance()->setDeviceScreenHMirror(getDeviceID(), mirror);
}

void ReceiverObject::setWindowVisible(bool visible) {
  if (window_ == nullptr) return;
  window_->setPresentationWindowVisible(visible);
  if (renderHost_ != nullptr) {
    renderHost_->setPresentationWindowVisible(window_->presentationWindowId(), visible,
                                              window_->renderSurfacePixelSize());
  }
  updateDrawAreaRect();
  if (visible && renderHost_ != nullptr) renderHost_->postDrawFrame();
}

void ReceiverObject::firstFrameArrived(bool audioMode) {
  if (window_ == nullptr) return;
  const QString id = getDeviceID();
  mediaSession_->info().castScreenType = audioMode ? 1 : 0;
  emit mediaSession_->firstFrameArrived(id, audioMode);
  window_->showNativeCanvas();
  updateDrawAreaRect();
  if (renderHost_ != nullptr) renderHost_->postDrawFrame();
  window_->setReciveFirstFrame();
  frameState_ = 2;
}

void ReceiverObject::frameSizeChanged(QSize size) {
  if (window_ == nullptr) return;
  const auto positive = [](QSize s) { return s.width() > 0 && s.height() > 0; };
  const bool changed = positive(frameSize_) && positive(size) && frameSize_ != size;
  const auto landscape = [](QSize s) { return static_cast<double>(s.width()) / s.height() >= 1.0; };
  const bool flipped = frameSize_.height() > 0 && size.height() > 0 &&
                       landscape(frameSize_) != landscape(size);
  if (changed && mediaSession_->info().virtualCameraOpen) {
    emit mediaSession_->popupMsg(tr("画面尺寸发生改变（请重新开启摄像头生效）"));
  }
  frameSize_ = size;
  mediaSession_->info().frameSize = size;
  if (window_->currentDeviceId() == getDeviceID() && window_->usesFillPresentationScaleMode()) {
    window_->setCornerProportionalResizeUseVideoAspect(false);
  }
  updateDrawAreaRect();
  int flags = frameState_;
  if (frameState_ == 2) flags |= flipped ? 4 : 8;
  mediaSession_->slot_frameSizeChanged(size, flags);
  emit sig_videoScreenStatus(size.width() > size.height() ? 1 : 2);
}

void ReceiverObject::switchLowFps() {
  if (autoQuality_.fpsLevel() == 0 && mediaSession_->info().hardwareDecode) return;
  QWidget* parent = window_ == nullptr ? nullptr : window_->getRenderBaseParent();
  MessageTip::showMessage(
      tr("当前编解码性能不足，建议降低帧率或开启硬编解码后投屏"), tr("去开启"), kPopupDurationMs,
      [] {
        QMetaObject::invokeMethod(MediaManager::getInstance(), "showProjectionSetting",
                                  Qt::QueuedConnection,
                                  Q_ARG(QString, QStringLiteral("codeDecodeSetting")));
      },
      parent, true);
}

void ReceiverObject::showPopup(const QString& text) {
  QWidget* fallback = window_ == nullptr ? nullptr : window_->getRenderBaseParent();
  MessageTip::showMessage(
      text, QString(), kPopupDurationMs, {},
      MediaManager::getInstance()->resolvePopupMessageParent(getDeviceID(), fallback), true);
}
