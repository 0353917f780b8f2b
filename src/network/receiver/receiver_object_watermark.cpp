// The receiver's draw area (where the picture lies in the cast window) and its watermark.

#include <QMutexLocker>

#include <cmath>

#include "UI/castWindow/canvas_container_window.h"
#include "av/av_media_process.h"
#include "config/settings.h"
#include "mgr/media/media_manager.h"
#include "network/receiver/receiver_draw_area.h"
#include "network/receiver/receiver_object.h"
#include "network/receiver/receiver_watermark_source.h"

namespace {

// A text watermark that follows the picture's size is rendered again at the size it covers.
bool rerenderedForContent(const AVMediaWaterMask& mask) {
  return mask.enabled && mask.text && mask.fixedSize == 0;
}

}  // namespace

AVMediaWaterMask ReceiverObject::waterMask() const {
  QMutexLocker locker(&lock_);
  return waterMask_;
}

void ReceiverObject::updateWaterMaskFromSettings() {
  const QString id = getDeviceID();
  const WatermarkSetting setting = Settings::instance()->loadWatermarkForDevice(id);
  QRectF rect;
  QPixmap pixmap;
  renderReceiverWatermark(rect, pixmap, id);
  const int alphaPercent = std::clamp(setting.alphaValue, 0, 100);
  const int alpha = 255 - static_cast<int>(std::trunc(alphaPercent / 100.0 * 255.0));
  const float zoom = static_cast<float>(setting.imageZoom + 1) * 0.2f;
  waterMaskChanged(pixmap.toImage(), rect, setting.alignmentH, setting.alignmentV,
                   setting.showType, alpha, zoom, id);
}

void ReceiverObject::waterMaskChanged(QImage image, QRectF rect, int alignmentH, int alignmentV,
                                      int showType, int alpha, float zoomValue,
                                      const QString& deviceId) {
  const QString id = getDeviceID();
  if (!deviceId.isEmpty()) {
    if (!id.isEmpty() && deviceId != id) return;
  } else if (Settings::instance()->hasDeviceOwnWatermark(id)) {
    updateWaterMaskFromSettings();
    return;
  }
  const WatermarkSetting setting = Settings::instance()->loadWatermarkForDevice(id);
  AVMediaWaterMaskCreateParams params;
  params.enabled = setting.mode != 2;
  params.text = setting.type == 0;
  params.image = image.copy();
  params.rect = rect;
  params.alignmentH = alignmentH;
  params.alignmentV = alignmentV;
  params.showType = showType;
  params.alpha = alpha;
  params.zoom = params.text ? 1.0f : zoomValue;
  const AVMediaWaterMask mask = AVMediaWatermaskUtils::create(params);
  {
    QMutexLocker locker(&lock_);
    waterMask_ = mask;
    waterMaskContentSize_ = QSize(-1, -1);
    ++waterMaskGeneration_;
    if (!released_.load() && mediaProcess_ != nullptr) mediaProcess_->setWaterMask(mask);
  }
  updateDrawAreaRect();
}

void ReceiverObject::updateWaterMaskContentRect(const QString& deviceID, const QRect& contentRect) {
  if (!isOwnDevice(deviceID) || !contentRect.isValid()) return;
  if (!MediaManager::getInstance()->isScreenWallDevice(deviceID)) return;
  {
    QMutexLocker locker(&lock_);
    waterMaskContentRect_ = contentRect;
  }
  updateWaterMaskImageForContentRect(contentRect);
}

void ReceiverObject::updateWaterMaskImageForContentRect(const QRect& contentRect) {
  AVMediaWaterMask mask;
  std::uint64_t generation = 0;
  QSize cached;
  {
    QMutexLocker locker(&lock_);
    if (released_.load() || mediaProcess_ == nullptr || !rerenderedForContent(waterMask_)) return;
    mask = waterMask_;
    generation = waterMaskGeneration_;
    cached = waterMaskContentSize_;
  }
  const QRect target = AVMediaWatermaskUtils::mapRect(mask, contentRect);
  if (target.width() < 1 || target.height() < 1 || target.size() == cached) return;
  // Rendered outside the lock; the generation keeps a slow render from overwriting a newer
  // watermark.
  QImage image = renderReceiverWatermarkBySize(target.width(), target.height(), getDeviceID());
  if (image.isNull()) return;
  image = image.format() == QImage::Format_ARGB32 ? image.copy()
                                                  : image.convertToFormat(QImage::Format_ARGB32);
  QMutexLocker locker(&lock_);
  if (released_.load() || mediaProcess_ == nullptr || waterMaskGeneration_ != generation ||
      !rerenderedForContent(waterMask_)) {
    return;
  }
  waterMask_.image = image;
  waterMaskContentSize_ = target.size();
  mediaProcess_->setWaterMask(waterMask_);
}

void ReceiverObject::updateDrawAreaRect() {
  if (window_ == nullptr) return;
  const QString id = getDeviceID();
  const bool wall = MediaManager::getInstance()->isScreenWallDevice(id);
  QRect wallContent;
  {
    QMutexLocker locker(&lock_);
    if (wall) {
      wallContent = waterMaskContentRect_;
    } else {
      waterMaskContentRect_ = QRect();
    }
  }
  if (wallContent.isValid()) updateWaterMaskImageForContentRect(wallContent);

  QSize area = window_->drawAreaSize();
  if ((area.width() < 1 || area.height() < 1) && window_->getClientWidget() != nullptr) {
    area = window_->getClientWidget()->geometry().size();
  }
  const QSize sessionFrame = mediaSession_->info().frameSize;
  QSize source = sessionFrame.width() >= 1 && sessionFrame.height() > 0 ? sessionFrame : frameSize_;
  if (outputTransform_.rotation == 1 || outputTransform_.rotation == 3) source.transpose();
  const bool fill =
      window_->currentDeviceId() == id && window_->usesFillPresentationScaleMode();
  const QRect draw = fill ? QRect(0, 0, area.width(), area.height())
                          : receiverLetterboxRect(area, source);
  if (!draw.isValid()) return;
  mediaSession_->slot_drawAreaChanged(draw);

  QSize surface = window_->renderSurfacePixelSize();
  if (surface.width() < 1 || surface.height() < 1) surface = area;
  if (wall) return;
  const QRect content = fill ? QRect(0, 0, surface.width(), surface.height())
                             : receiverLetterboxRect(surface, source);
  updateWaterMaskImageForContentRect(content);
}

void ReceiverObject::updateMediaSettingsFromSettings() {
  if (closed_) return;
  const bool mute = Settings::instance()->getCastscreenSettingSoundSource() != 0;
  forward([&](AVMediaProcess& p) { p.setVolumeSuffixMute(mute); });
}
