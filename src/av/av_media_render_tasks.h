#ifndef ZEPH_AV_AV_MEDIA_RENDER_TASKS_H
#define ZEPH_AV_AV_MEDIA_RENDER_TASKS_H

#include <QImage>
#include <QString>

#include <memory>

#include "av/av_media_render_output_provider.h"
#include "av/av_media_task.h"
#include "av/av_media_watermask.h"

// Render task kinds of a device's renderer; the kind is the record's type number.
enum AVMediaRenderTaskKind : int {
  AVMediaRenderTaskBegin = 1,
  AVMediaRenderTaskEnd = 2,
  AVMediaRenderTaskCreateOutputTarget = 3,
  AVMediaRenderTaskUpdateOutputTarget = 4,
  AVMediaRenderTaskDestroyOutputTarget = 5,
  AVMediaRenderTaskAcquireOutputFrame = 6,
  AVMediaRenderTaskReleaseOutputFrame = 7,
  AVMediaRenderTaskColorSpace = 8,
  AVMediaRenderTaskOutputTransform = 9,
  AVMediaRenderTaskWaterMask = 10,
  AVMediaRenderTaskRecordAnnotationOverlay = 11,
};

struct AVMediaRenderCreateOutputTargetTask : AVMediaTask {
  AVMediaRenderCreateOutputTargetTask() : AVMediaTask(AVMediaRenderTaskCreateOutputTarget) {}
  AVMediaRenderOutputTargetParams params;
  unsigned long long handle = 0;
  QString text = QStringLiteral("create output target task was not processed");
  AVMediaError error = 45;
  bool drawRequested = false;
};

struct AVMediaRenderUpdateOutputTargetTask : AVMediaTask {
  AVMediaRenderUpdateOutputTargetTask() : AVMediaTask(AVMediaRenderTaskUpdateOutputTarget) {}
  unsigned long long handle = 0;
  AVMediaRenderOutputTargetParams params;
  QString text = QStringLiteral("update output target task was not processed");
  AVMediaError error = 36;
  bool drawRequested = false;
};

struct AVMediaRenderDestroyOutputTargetTask : AVMediaTask {
  AVMediaRenderDestroyOutputTargetTask() : AVMediaTask(AVMediaRenderTaskDestroyOutputTarget) {}
  unsigned long long handle = 0;
  AVMediaError error = 36;
  bool done = false;
};

// Records whose request is still pending when they are dropped complete it as cancelled, so
// a waiting task never waits for a render thread that will not run them.
struct AVMediaRenderAcquireOutputFrameTask : AVMediaTask {
  AVMediaRenderAcquireOutputFrameTask() : AVMediaTask(AVMediaRenderTaskAcquireOutputFrame) {}
  ~AVMediaRenderAcquireOutputFrameTask() override;
  unsigned long long handle = 0;
  std::shared_ptr<AVMediaRenderOutputFrameRequest> request;
  GraphicsFrame frame;
  QString text = QStringLiteral("acquire output frame task was not processed");
  AVMediaError error = 48;
  bool ok = false;
};

struct AVMediaRenderReleaseOutputFrameTask : AVMediaTask {
  AVMediaRenderReleaseOutputFrameTask() : AVMediaTask(AVMediaRenderTaskReleaseOutputFrame) {}
  ~AVMediaRenderReleaseOutputFrameTask() override;
  unsigned long long handle = 0;
  GraphicsFrame frame;
  std::shared_ptr<AVMediaRenderOutputFrameRequest> request;
  AVMediaError error = 50;
  bool done = false;
};

struct AVMediaRenderColorSpaceTask : AVMediaTask {
  explicit AVMediaRenderColorSpaceTask(int space)
      : AVMediaTask(AVMediaRenderTaskColorSpace), colorSpace(space) {}
  int colorSpace;
};

struct AVMediaRenderOutputTransformTask : AVMediaTask {
  AVMediaRenderOutputTransformTask(int r, bool m)
      : AVMediaTask(AVMediaRenderTaskOutputTransform), rotation(r), mirror(m) {}
  int rotation;
  bool mirror;
};

struct AVMediaRenderWaterMaskTask : AVMediaTask {
  explicit AVMediaRenderWaterMaskTask(AVMediaWaterMask mask)
      : AVMediaTask(AVMediaRenderTaskWaterMask), waterMask(std::move(mask)) {}
  AVMediaWaterMask waterMask;
};

struct AVMediaRenderRecordAnnotationOverlayTask : AVMediaTask {
  explicit AVMediaRenderRecordAnnotationOverlayTask(QImage overlay)
      : AVMediaTask(AVMediaRenderTaskRecordAnnotationOverlay), image(std::move(overlay)) {}
  QImage image;
};

#endif  // ZEPH_AV_AV_MEDIA_RENDER_TASKS_H
