#ifndef ZEPH_AV_AV_MEDIA_SCENE_H
#define ZEPH_AV_AV_MEDIA_SCENE_H

#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>

#include "av/av_media_error.h"
#include "av/av_media_watermask.h"

struct GraphicsObject;
struct GraphicsTarget;
struct GraphicsTexture;

struct AVMediaOutputTransform {
  int rotation = 0;  // quarter turns clockwise
  bool mirror = false;
};

enum AVMediaSceneScaleMode : int {
  AVMediaSceneScaleFit = 0,
  AVMediaSceneScaleFill = 1,
};

// The textures a device's renderer publishes: the picture and the watermark image.
struct AVMediaRenderTargetResources {
  GraphicsTexture* videoTexture = nullptr;
  GraphicsTexture* waterMaskTexture = nullptr;
};

// One device's picture in one presentation target: the picture object, the watermark object
// and the geometry that places them. Render thread only; no lock.
class AVMediaScene {
 public:
  AVMediaScene();
  ~AVMediaScene();
  AVMediaScene(const AVMediaScene&) = delete;
  AVMediaScene& operator=(const AVMediaScene&) = delete;

  void setRenderTarget(GraphicsTarget* target);
  GraphicsTarget* renderTarget() const { return renderTarget_; }
  void setRenderTargetResources(const AVMediaRenderTargetResources* resources);
  const AVMediaRenderTargetResources* renderTargetResources() const { return resources_; }
  void setTextureObjects(const QMap<void*, QList<void*>>& objects) { textureObjects_ = objects; }
  void setTextureObjects(void* texture, const QList<void*>& objects);
  const QMap<void*, QList<void*>>& textureObjects() const { return textureObjects_; }
  void clearTextureObjects() { textureObjects_.clear(); }
  void setAvailableSize(const QSize& size);
  QSize availableSize() const { return availableSize_; }
  void setContentSize(const QSize& size);
  // As displayed: swapped for rotations 1 and 3.
  QSize contentSize() const;
  void setOutputTransform(const AVMediaOutputTransform& transform);
  AVMediaOutputTransform outputTransform() const { return outputTransform_; }
  int graphicsBehave() const;
  void setWaterMask(const AVMediaWaterMask& waterMask);
  const AVMediaWaterMask& waterMask() const { return waterMask_; }
  void setScaleMode(AVMediaSceneScaleMode mode);
  AVMediaSceneScaleMode scaleMode() const { return scaleMode_; }
  void setDrawRect(const QRect& rect);
  // The draw rect when valid, else the whole available area.
  QRect drawRect() const;
  void updateDrawRect();
  void setActive(bool active) { active_ = active; }
  bool isActive() const { return active_; }
  void setColorSpace(int colorSpace);
  int colorSpace() const { return colorSpace_; }
  AVMediaError ensureResources();
  void releaseObjects();
  void clear();

  GraphicsObject* defaultObject() const { return defaultObject_; }
  GraphicsObject* waterMaskObject() const { return waterMaskObject_; }

 private:
  void updateObjects();
  void updateDefaultObjectRect();
  void updateWaterMaskObjectRect();
  QRect wholeArea() const;

  GraphicsTarget* renderTarget_ = nullptr;
  const AVMediaRenderTargetResources* resources_ = nullptr;
  QMap<void*, QList<void*>> textureObjects_;
  GraphicsObject* defaultObject_ = nullptr;
  GraphicsObject* waterMaskObject_ = nullptr;
  QSize availableSize_{-1, -1};
  QSize contentSize_{-1, -1};
  AVMediaOutputTransform outputTransform_;
  AVMediaWaterMask waterMask_;
  QRect drawRect_;
  AVMediaSceneScaleMode scaleMode_ = AVMediaSceneScaleFit;
  bool active_ = false;
  int colorSpace_ = 3;
};

// Behave bits of an output transform: 1, 2, 4 for one to three quarter turns, plus 8 for the
// mirror.
int AVMediaGraphicsBehave(int rotation, bool mirror);

#endif  // ZEPH_AV_AV_MEDIA_SCENE_H
