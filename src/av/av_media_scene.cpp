#include "av/av_media_scene.h"

#include <algorithm>
#include <cmath>

#include "av/av_media_graphics_result.h"
#include "av/graphics/graphics_api.h"

namespace {

constexpr AVMediaError kPictureObjectFailed = 19;
constexpr AVMediaError kWaterMaskObjectFailed = 20;

AVMediaError createObject(const char* name, GraphicsObject** object, AVMediaError fallback) {
  int result = GraphicsObject_Create(name, object);
  if (result == 0 && *object == nullptr) result = -1;
  return AVMediaErrorFromGraphicsResult(result, fallback);
}

}  // namespace

int AVMediaGraphicsBehave(int rotation, bool mirror) {
  int bits = 0;
  switch (rotation) {
    case 1: bits = 1; break;
    case 2: bits = 2; break;
    case 3: bits = 4; break;
    default: break;
  }
  return bits + (mirror ? 8 : 0);
}

AVMediaScene::AVMediaScene() = default;

AVMediaScene::~AVMediaScene() {
  GraphicsObject_Destroy(&defaultObject_, 1);
  GraphicsObject_Destroy(&waterMaskObject_, 1);
}

void AVMediaScene::setRenderTarget(GraphicsTarget* target) {
  renderTarget_ = target;
  updateDefaultObjectRect();
  updateWaterMaskObjectRect();
}

void AVMediaScene::setRenderTargetResources(const AVMediaRenderTargetResources* resources) {
  resources_ = resources;
  if (resources_ == nullptr || resources_->videoTexture == nullptr) return;
  if (ensureResources() != kAVMediaErrorNone) return;
  textureObjects_[resources_->videoTexture] = QList<void*>{defaultObject_};
  if (waterMask_.enabled && resources_->waterMaskTexture != nullptr &&
      waterMaskObject_ != nullptr) {
    textureObjects_[resources_->waterMaskTexture] = QList<void*>{waterMaskObject_};
  }
  updateObjects();
}

void AVMediaScene::setTextureObjects(void* texture, const QList<void*>& objects) {
  if (texture != nullptr) textureObjects_[texture] = objects;
}

void AVMediaScene::setAvailableSize(const QSize& size) {
  availableSize_ = size;
  updateDrawRect();
  updateObjects();
}

void AVMediaScene::setContentSize(const QSize& size) {
  contentSize_ = size;
  updateDrawRect();
  updateObjects();
}

QSize AVMediaScene::contentSize() const {
  const int rotation = outputTransform_.rotation;
  return rotation == 1 || rotation == 3 ? contentSize_.transposed() : contentSize_;
}

void AVMediaScene::setOutputTransform(const AVMediaOutputTransform& transform) {
  if (transform.rotation == outputTransform_.rotation &&
      transform.mirror == outputTransform_.mirror) {
    return;
  }
  outputTransform_ = transform;
  if (defaultObject_ != nullptr) GraphicsObject_SetBehave(defaultObject_, graphicsBehave());
  updateDrawRect();
  updateObjects();
}

int AVMediaScene::graphicsBehave() const {
  return AVMediaGraphicsBehave(outputTransform_.rotation, outputTransform_.mirror);
}

void AVMediaScene::setWaterMask(const AVMediaWaterMask& waterMask) {
  waterMask_ = waterMask;
  if (waterMaskObject_ != nullptr) {
    GraphicsObject_SetBehave(waterMaskObject_, 0);
    GraphicsObject_SetMixColor(waterMaskObject_, 1.f, 1.f, 1.f, waterMask_.opacity);
  }
  updateWaterMaskObjectRect();
}

void AVMediaScene::setScaleMode(AVMediaSceneScaleMode mode) {
  scaleMode_ = mode;
  updateDrawRect();
  updateObjects();
}

void AVMediaScene::setDrawRect(const QRect& rect) {
  drawRect_ = rect;
  updateObjects();
}

QRect AVMediaScene::wholeArea() const {
  return QRect(0, 0, availableSize_.width(), availableSize_.height());
}

QRect AVMediaScene::drawRect() const { return drawRect_.isValid() ? drawRect_ : wholeArea(); }

void AVMediaScene::updateDrawRect() {
  const int W = availableSize_.width();
  const int H = availableSize_.height();
  if (W < 1 || H < 1) {
    drawRect_ = QRect();
    return;
  }
  const QSize shown = contentSize();
  const int w = shown.width();
  const int h = shown.height();
  if (scaleMode_ == AVMediaSceneScaleFill || w < 1 || h < 1) {
    drawRect_ = wholeArea();
    return;
  }
  const double scale = std::min(static_cast<double>(W) / w, static_cast<double>(H) / h);
  // A very thin content would round one drawn side down to 0, and the invalid rect would
  // then stretch the picture over the whole target: each side is at least one pixel.
  const int drawnW = std::max(1, static_cast<int>(std::fma(w, scale, 0.5)));
  const int drawnH = std::max(1, static_cast<int>(std::fma(h, scale, 0.5)));
  const int x = (W - drawnW) / 2;
  const int y = (H - drawnH) / 2;
  drawRect_ = QRect(x, y, drawnW, drawnH);
}

void AVMediaScene::setColorSpace(int colorSpace) {
  colorSpace_ = colorSpace;
  if (defaultObject_ != nullptr) GraphicsObject_SetColorMatrix(defaultObject_, colorSpace_);
}

void AVMediaScene::updateObjects() {
  updateDefaultObjectRect();
  updateWaterMaskObjectRect();
}

void AVMediaScene::updateDefaultObjectRect() {
  if (renderTarget_ == nullptr || defaultObject_ == nullptr) return;
  const QRect rect = drawRect();
  if (rect.width() < 1 || rect.height() < 1) return;
  GraphicsTarget_Rect(renderTarget_, defaultObject_, rect.x(), rect.y(), rect.width(),
                      rect.height(), kGraphicsRectFlags);
}

void AVMediaScene::updateWaterMaskObjectRect() {
  if (renderTarget_ == nullptr || waterMaskObject_ == nullptr || !waterMask_.enabled) return;
  const QRect mapped = AVMediaWatermaskUtils::mapRect(waterMask_, drawRect());
  if (mapped.width() < 1 || mapped.height() < 1) return;
  GraphicsTarget_Rect(renderTarget_, waterMaskObject_, mapped.x(), mapped.y(), mapped.width(),
                      mapped.height(), kGraphicsRectFlags);
}

AVMediaError AVMediaScene::ensureResources() {
  if (defaultObject_ == nullptr) {
    const AVMediaError error =
        createObject("av_media_present", &defaultObject_, kPictureObjectFailed);
    if (error != kAVMediaErrorNone) return error;
    GraphicsObject_SetColorMatrix(defaultObject_, colorSpace_);
    GraphicsObject_SetBehave(defaultObject_, graphicsBehave());
    updateDefaultObjectRect();
  }
  if (waterMask_.enabled && waterMaskObject_ == nullptr) {
    const AVMediaError error =
        createObject("av_media_water_mask", &waterMaskObject_, kWaterMaskObjectFailed);
    if (error != kAVMediaErrorNone) return error;
    GraphicsObject_SetBehave(waterMaskObject_, 0);
    GraphicsObject_SetMixColor(waterMaskObject_, 1.f, 1.f, 1.f, waterMask_.opacity);
    updateWaterMaskObjectRect();
  }
  return kAVMediaErrorNone;
}

void AVMediaScene::releaseObjects() {
  GraphicsObject_Destroy(&defaultObject_, 1);
  GraphicsObject_Destroy(&waterMaskObject_, 1);
  defaultObject_ = nullptr;
  waterMaskObject_ = nullptr;
}

void AVMediaScene::clear() {
  renderTarget_ = nullptr;
  resources_ = nullptr;
  textureObjects_.clear();
  availableSize_ = QSize(-1, -1);
  contentSize_ = QSize(-1, -1);
  outputTransform_ = AVMediaOutputTransform{};
  waterMask_ = AVMediaWaterMask{};
  drawRect_ = QRect();
  scaleMode_ = AVMediaSceneScaleFit;
  active_ = false;
  if (defaultObject_ != nullptr) GraphicsObject_SetBehave(defaultObject_, 0);
  if (waterMaskObject_ != nullptr) GraphicsObject_SetMixColor(waterMaskObject_, 1, 1, 1, 1);
}
