// The renderer's watermark and record-annotation overlays: images uploaded as BGRA textures
// on the render thread and kept alive until the submit that reads them.

#include "av/av_media_frame_geometry.h"
#include "av/av_media_graphics_result.h"
#include "av/av_media_render.h"
#include "av/av_media_render_host.h"
#include "av/graphics/graphics_api.h"
#include "base/log_msg.h"

namespace {

constexpr AVMediaError kWaterMaskTextureFailed = 21;
constexpr AVMediaError kWaterMaskUploadFailed = 22;

int uploadImage(GraphicsTexture* texture, const QImage& image) {
  const int lineSizes[8] = {static_cast<int>(image.bytesPerLine())};
  void* planes[8] = {const_cast<uchar*>(image.constBits())};
  return GraphicsTexture_Update(texture, image.width(), image.height(), kGraphicsFormatBgra,
                                lineSizes, planes, nullptr);
}

GraphicsTextureDesc overlayTextureDesc(GraphicsRenderer* renderer) {
  GraphicsTextureDesc desc;
  desc.renderer = renderer;
  return desc;  // (1, 1, 0, 1)
}

}  // namespace

void AVMediaRender::setWaterMask(const AVMediaWaterMask& waterMask) {
  if (host_ == nullptr) {
    setWaterMaskOnThread(waterMask);
    return;
  }
  if (host_->sendRenderTask(deviceId_, std::make_shared<AVMediaRenderWaterMaskTask>(waterMask))) {
    emit drawFrameRequested();
  }
}

void AVMediaRender::setWaterMaskOnThread(const AVMediaWaterMask& waterMask) {
  waterMask_ = waterMask;
  waterMaskNeedsUpload_ = waterMask_.enabled && !waterMask_.image.isNull();
  presentScene_.setWaterMask(waterMask_);
  if (open_.load() && !stopped_.load()) emitRenderError(presentScene_.ensureResources());
}

void AVMediaRender::setRecordAnnotationOverlay(const QImage& image) {
  if (host_ == nullptr) {
    setRecordAnnotationOverlayOnThread(image);
    return;
  }
  if (host_->sendRenderTask(deviceId_,
                            std::make_shared<AVMediaRenderRecordAnnotationOverlayTask>(image))) {
    emit drawFrameRequested();
  }
}

void AVMediaRender::setRecordAnnotationOverlayOnThread(const QImage& image) {
  annotationImage_ = image;
  annotationNeedsUpload_ = !image.isNull();
}

AVMediaError AVMediaRender::ensureWaterMaskResources() {
  if (waterMaskTexture_ != nullptr) return kAVMediaErrorNone;
  if (host_ == nullptr) return 11;
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) return 13;
  const GraphicsTextureDesc desc = overlayTextureDesc(renderer);
  int result = GraphicsTexture_Create(&desc, &waterMaskTexture_);
  if (result == 0 && waterMaskTexture_ == nullptr) result = -1;
  if (result != 0) return AVMediaErrorFromGraphicsResult(result, kWaterMaskTextureFailed);
  resources_.waterMaskTexture = waterMaskTexture_;
  return kAVMediaErrorNone;
}

bool AVMediaRender::ensureRecordAnnotationResourcesOnThread(AVMediaError* error) {
  *error = kAVMediaErrorNone;
  if (annotationTexture_ != nullptr) return true;
  GraphicsRenderer* renderer = rendererOnThread();
  if (host_ == nullptr || renderer == nullptr) return false;
  const GraphicsTextureDesc desc = overlayTextureDesc(renderer);
  int result = GraphicsTexture_Create(&desc, &annotationTexture_);
  if (result == 0 && annotationTexture_ == nullptr) result = -1;
  *error = AVMediaErrorFromGraphicsResult(result, kAVMediaErrorNone);
  return annotationTexture_ != nullptr;
}

AVMediaError AVMediaRender::updateWaterMaskTextureOnThread() {
  if (!waterMask_.enabled || waterMask_.image.isNull() || !waterMaskNeedsUpload_) {
    return kAVMediaErrorNone;
  }
  if (const AVMediaError error = ensureWaterMaskResources()) return error;
  const QImage image = waterMask_.image.convertToFormat(QImage::Format_ARGB32);
  keptWaterMaskImages_.append(image);
  const int result = uploadImage(waterMaskTexture_, image);
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender water mask texture update failed, result: " << result
               << ", size: " << image.width() << "x" << image.height();
    keptWaterMaskImages_.removeLast();
    return AVMediaErrorFromGraphicsResult(result, kWaterMaskUploadFailed);
  }
  waterMaskNeedsUpload_ = false;
  return kAVMediaErrorNone;
}

bool AVMediaRender::updateRecordAnnotationTextureOnThread(AVMediaError* error) {
  *error = kAVMediaErrorNone;
  if (annotationImage_.isNull()) return true;
  if (!annotationNeedsUpload_) {
    if (annotationTexture_ != nullptr) return true;
    invalidateRecordAnnotationOnThread("texture unavailable", -1);
    return false;
  }
  if (annotationImage_.format() != QImage::Format_ARGB32) {
    invalidateRecordAnnotationOnThread("unsupported image format",
                                       static_cast<int>(annotationImage_.format()));
    return false;
  }
  if (!ensureRecordAnnotationResourcesOnThread(error)) {
    invalidateRecordAnnotationOnThread("create texture", -1);
    return false;
  }
  keptAnnotationImages_.append(annotationImage_);
  const int result = uploadImage(annotationTexture_, annotationImage_);
  if (result != 0) {
    keptAnnotationImages_.removeLast();
    *error = AVMediaErrorFromGraphicsResult(result, kAVMediaErrorNone);
    invalidateRecordAnnotationOnThread("update texture", result);
    return false;
  }
  annotationNeedsUpload_ = false;
  return true;
}

void AVMediaRender::invalidateRecordAnnotationOnThread(const char* reason, int value) {
  LOG(ERROR) << "AVMediaRender record annotation overlay "
             << (reason != nullptr ? reason : "operation") << " failed, result: " << value;
  const qint64 cacheKey = annotationImage_.cacheKey();
  annotationImage_ = QImage();
  annotationNeedsUpload_ = false;
  emit recordAnnotationOverlayInvalidated(cacheKey);
  emit drawFrameRequested();
}

QRect AVMediaRender::waterMaskRectOnThread(const AVMediaRenderOutputTarget& target) const {
  const QRect picture = target.pictureRect;
  const QSize reference = target.waterMaskReferenceSize;
  const QRectF part = target.waterMaskReferenceRect;
  if (reference.width() > 0 && reference.height() > 0 && part.width() > 0 && part.height() > 0) {
    const QRect mapped = AVMediaWatermaskUtils::mapRect(
        waterMask_, QRect(0, 0, reference.width(), reference.height()));
    const double sx = picture.width() / (part.width() * reference.width());
    const double sy = picture.height() / (part.height() * reference.height());
    if (mapped.isEmpty() || sx <= 0 || sy <= 0) return QRect();
    return QRect(picture.left() + AVMediaRoundHalfAway((mapped.left() - part.x() * reference.width()) * sx),
                 picture.top() + AVMediaRoundHalfAway((mapped.top() - part.y() * reference.height()) * sy),
                 AVMediaRoundHalfAway(sx * mapped.width()),
                 AVMediaRoundHalfAway(sy * mapped.height()));
  }
  return AVMediaWatermaskUtils::mapRect(waterMask_, picture);
}

AVMediaError AVMediaRender::drawWaterMaskOnThread(GraphicsRenderer* renderer,
                                                  GraphicsTarget* target, GraphicsObject* object,
                                                  const QRect& rect,
                                                  AVMediaRenderOutputTarget* outputTarget) {
  if (!waterMask_.enabled) return kAVMediaErrorNone;
  if (renderer == nullptr) return 13;
  if (target == nullptr) return 36;
  if (object == nullptr) return 38;
  if (waterMaskTexture_ == nullptr) return kWaterMaskTextureFailed;
  if (rect.isEmpty()) return kAVMediaErrorNone;
  GraphicsObject_SetBehave(object, 0);
  GraphicsObject_SetMixColor(object, 1.f, 1.f, 1.f, waterMask_.opacity);
  GraphicsTarget_Rect(target, object, rect.x(), rect.y(), rect.width(), rect.height(),
                      kGraphicsRectFlags);
  const int result = drawOverlayObjectOnThread(renderer, object, waterMaskTexture_, outputTarget,
                                               waterMask_.opacity);
  if (result != 0) {
    LOG(ERROR) << "AVMediaRender water mask draw failed, result: " << result;
    return AVMediaErrorFromGraphicsResult(result, 44);
  }
  return kAVMediaErrorNone;
}

bool AVMediaRender::drawRecordAnnotationOnThread(GraphicsRenderer* renderer,
                                                 GraphicsTarget* target, GraphicsObject* object,
                                                 const QRect& rect, AVMediaError* error,
                                                 AVMediaRenderOutputTarget* outputTarget) {
  *error = kAVMediaErrorNone;
  if (annotationImage_.isNull()) return true;
  if (renderer == nullptr || target == nullptr || object == nullptr ||
      annotationTexture_ == nullptr) {
    invalidateRecordAnnotationOnThread("draw resources unavailable", -1);
    return false;
  }
  if (rect.isEmpty()) return true;
  GraphicsObject_SetBehave(object, 0);
  GraphicsObject_SetMixColor(object, 1.f, 1.f, 1.f, 1.f);
  GraphicsTarget_Rect(target, object, rect.x(), rect.y(), rect.width(), rect.height(),
                      kGraphicsRectFlags);
  const int result =
      drawOverlayObjectOnThread(renderer, object, annotationTexture_, outputTarget, 1.f);
  if (result != 0) {
    *error = AVMediaErrorFromGraphicsResult(result, kAVMediaErrorNone);
    invalidateRecordAnnotationOnThread("draw", result);
    return false;
  }
  return true;
}

// An overlay over a colour-adjusted target goes through the target's material, unturned and
// unscaled, with the overlay's alpha; elsewhere it is drawn plainly.
int AVMediaRender::drawOverlayObjectOnThread(GraphicsRenderer* renderer, GraphicsObject* object,
                                             GraphicsTexture* texture,
                                             const AVMediaRenderOutputTarget* outputTarget,
                                             float alpha) {
  if (outputTarget == nullptr || !outputTarget->colorAdjustment ||
      outputTarget->colorMaterial == nullptr) {
    return GraphicsRender_Draw(renderer, &object, 1, texture);
  }
  AVMediaRenderOutputTarget plain = *outputTarget;
  plain.scaleX = plain.scaleY = 1.0;
  plain.offsetX = plain.offsetY = 0.0;
  plain.rotation = 0;
  plain.mirror = false;
  const int result = setColorAdjustmentValuesOnThread(plain, outputTarget->colorMaterial, alpha);
  if (result != 0) return result;
  return GraphicsRender_DrawMaterial(renderer, &object, 1, texture, outputTarget->colorMaterial, 1);
}

void AVMediaRender::dropKeptImages() {
  keptWaterMaskImages_.clear();
  keptAnnotationImages_.clear();
}
