#ifndef ZEPH_AV_AV_MEDIA_RENDER_HOST_TASKS_H
#define ZEPH_AV_AV_MEDIA_RENDER_HOST_TASKS_H

#include <QMetaType>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

#include "av/av_media_scene.h"
#include "av/av_media_task.h"
#include "av/graphics/graphics_types.h"

// Task types of the render host's thread.
enum AVMediaRenderHostTaskType : int {
  AVMediaRenderHostTaskStart = 1,
  AVMediaRenderHostTaskDraw = 2,
  AVMediaRenderHostTaskImmediate = 3,
  AVMediaRenderHostTaskRender = 4,
  AVMediaRenderHostTaskRegisterPresentation = 5,
  AVMediaRenderHostTaskUnregisterPresentation = 6,
  AVMediaRenderHostTaskPresentationResize = 7,
  AVMediaRenderHostTaskPresentationActiveDevice = 8,
  AVMediaRenderHostTaskPresentationVisible = 9,
  AVMediaRenderHostTaskPresentationScaleMode = 10,
  AVMediaRenderHostTaskFrameRateLimit = 15,
  AVMediaRenderHostTaskHeartbeat = 16,
};

struct AVMediaRenderHostImmediateTask : AVMediaTask {
  explicit AVMediaRenderHostImmediateTask(qint64 v)
      : AVMediaTask(AVMediaRenderHostTaskImmediate), value(v) {}
  qint64 value;
};

struct AVMediaRenderHostRenderTask : AVMediaTask {
  AVMediaRenderHostRenderTask(QString id, AVMediaTaskPtr task)
      : AVMediaTask(AVMediaRenderHostTaskRender), deviceId(std::move(id)), inner(std::move(task)) {}
  QString deviceId;
  AVMediaTaskPtr inner;
};

struct AVMediaRenderHostPresentationTask : AVMediaTask {
  explicit AVMediaRenderHostPresentationTask(int type) : AVMediaTask(type) {}
  std::uint64_t windowId = 0;
  GraphicsSurface surface;
  bool hasSurface = false;
  QSize size{-1, -1};
  QString deviceId;
  bool registered = false;
  bool unregistered = false;
  bool visible = true;
  AVMediaSceneScaleMode scaleMode = AVMediaSceneScaleFit;
};

struct AVMediaRenderHostFrameRateLimitTask : AVMediaTask {
  explicit AVMediaRenderHostFrameRateLimitTask(int limit)
      : AVMediaTask(AVMediaRenderHostTaskFrameRateLimit), fps(limit) {}
  int fps;
};

// What the screen wall needs to draw a device's current picture.
struct AVMediaRenderHostSource {
  GraphicsTexture* videoTexture = nullptr;
  GraphicsTexture* waterMaskTexture = nullptr;
  QSize contentSize{-1, -1};
  int graphicsBehave = 0;
  AVMediaWaterMask waterMask;
  int colorSpace = 3;
};

#endif  // ZEPH_AV_AV_MEDIA_RENDER_HOST_TASKS_H
