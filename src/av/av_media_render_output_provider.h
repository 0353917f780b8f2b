#ifndef ZEPH_AV_AV_MEDIA_RENDER_OUTPUT_PROVIDER_H
#define ZEPH_AV_AV_MEDIA_RENDER_OUTPUT_PROVIDER_H

#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "av/av_media_error.h"
#include "av/graphics/graphics_types.h"

// A task's shared-texture slot; the renderer only ever resets slots.
struct AVMediaRenderHardwareFrameSlot {
  std::uint64_t frameWords[2] = {0, 0};
  int state = 0;
  std::uint64_t handle = 0;
  bool busy = false;
};

// What an output task asks of its target.
struct AVMediaRenderOutputTargetParams {
  int width = -1;
  int height = -1;
  GraphicsSurface surface;
  bool hasSurface = false;
  int targetMode = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  bool readBack = true;
  bool fitToActiveSource = false;
  bool useSourceRect = false;
  QRectF sourceRect{0, 0, 1, 1};
  bool recordAnnotation = false;
  int rotation = 0;
  bool mirror = false;
  QSize waterMaskReferenceSize{-1, -1};
  QRectF waterMaskReferenceRect;
  bool colorAdjustment = false;
  // Each output channel = r*row[0] + g*row[1] + b*row[2] + row[3].
  std::array<float, 4> colorRowR{1, 0, 0, 0};
  std::array<float, 4> colorRowG{0, 1, 0, 0};
  std::array<float, 4> colorRowB{0, 0, 1, 0};
  AVMediaRenderHardwareFrameSlot* hardwareFrameSlots = nullptr;
  int hardwareFrameSlotCount = 0;
  std::mutex* hardwareFrameSlotMutex = nullptr;
};

enum AVMediaRenderOutputFrameRequestState : int {
  AVMediaRenderOutputFrameRequestPending = 0,
  AVMediaRenderOutputFrameRequestDone = 1,
  AVMediaRenderOutputFrameRequestNoFrame = 2,
  AVMediaRenderOutputFrameRequestFailed = 3,
  AVMediaRenderOutputFrameRequestCancelled = 4,
};

// An asynchronous acquire or release shared by a task and the render thread. The render side
// completes it once, under its mutex; the task may cancel at any time.
struct AVMediaRenderOutputFrameRequest {
  unsigned long long handle = 0;
  GraphicsFrame frame;
  QString text;
  int error = 0;
  std::atomic<int> state{AVMediaRenderOutputFrameRequestPending};
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::condition_variable completed;

  // Sets the outcome once and wakes every waiter; later calls change nothing.
  void complete(int newState, const GraphicsFrame& result, const QString& resultText,
                int resultError);
  // Waits until the request left the pending state.
  int wait();
};

// How output tasks reach the renderer of their device, from their own threads.
class AVMediaRenderOutputProvider {
 public:
  virtual ~AVMediaRenderOutputProvider() = default;
  virtual void requestDrawFrame() = 0;
  virtual bool createOutputTarget(const AVMediaRenderOutputTargetParams& params,
                                  unsigned long long* handle, QString* text,
                                  AVMediaError* error) = 0;
  virtual bool updateOutputTarget(unsigned long long handle,
                                  const AVMediaRenderOutputTargetParams& params, QString* text,
                                  AVMediaError* error) = 0;
  virtual bool destroyOutputTarget(unsigned long long handle, AVMediaError* error) = 0;
  virtual bool acquireOutputFrame(unsigned long long handle, GraphicsFrame* frame, QString* text,
                                  AVMediaError* error) = 0;
  virtual bool releaseOutputFrame(unsigned long long handle, GraphicsFrame* frame,
                                  AVMediaError* error) = 0;
  virtual bool acquireOutputFrameAsync(
      unsigned long long handle, std::shared_ptr<AVMediaRenderOutputFrameRequest>* request,
      AVMediaError* error) = 0;
  virtual bool releaseOutputFrameAsync(
      unsigned long long handle, GraphicsFrame* frame,
      std::shared_ptr<AVMediaRenderOutputFrameRequest>* request, AVMediaError* error) = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_RENDER_OUTPUT_PROVIDER_H
