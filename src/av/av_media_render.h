#ifndef ZEPH_AV_AV_MEDIA_RENDER_H
#define ZEPH_AV_AV_MEDIA_RENDER_H

#include <QImage>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_error.h"
#include "av/av_media_render_output_provider.h"
#include "av/av_media_render_tasks.h"
#include "av/av_media_scene.h"
#include "av/av_media_watermask.h"

class AVMediaRenderHost;

// Crop or pad (negative or positive margins), rotate and scale applied to a device's frames.
struct AVMediaSourceCorrection {
  QMargins margins;
  QSize size{-1, -1};  // requested output size, used when both sides are positive
  int rotation = 0;
  int maxShortSide = 0;
};

struct AVMediaRenderPendingVideoFrame {
  AVMediaDecodedVideoFrame frame;
  AVMediaSourceCorrection correction;
};

struct AVMediaRenderSubmittedVideoFrame {
  AVMediaDecodedVideoFrame frame;
  bool locked = false;
};

enum AVMediaRenderFrameSource : int {
  AVMediaRenderFrameSourceFrameTexture = 0,
  AVMediaRenderFrameSourceCorrectedTexture = 1,
};

// One output target of a task, render thread only.
struct AVMediaRenderOutputTarget {
  unsigned long long handle = 0;
  GraphicsTarget* target = nullptr;
  GraphicsObject* videoObject = nullptr;
  GraphicsObject* recordAnnotationObject = nullptr;
  GraphicsObject* waterMaskObject = nullptr;
  int width = -1;
  int height = -1;
  QRect pictureRect;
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
  std::array<float, 4> colorRowR{1, 0, 0, 0};
  std::array<float, 4> colorRowG{0, 1, 0, 0};
  std::array<float, 4> colorRowB{0, 0, 1, 0};
  GraphicsShader* colorShader = nullptr;
  GraphicsMaterial* colorMaterial = nullptr;
  bool needsRebuild = false;
  AVMediaRenderHardwareFrameSlot* hardwareFrameSlots = nullptr;
  int hardwareFrameSlotCount = 0;
  std::mutex* hardwareFrameSlotMutex = nullptr;
};

// The renderer of one cast device. The media thread posts decoded frames; on each host tick
// the render thread takes the newest (the older ones go straight back), uploads it, corrects
// it into an offscreen upload target when needed, publishes the result as the active frame
// source for the window's scene, draws the output targets of the device's tasks, and gives
// the frame back after the submit that used it. Errors are reported once through
// errorOccurred and stop the renderer until it opens again.
class AVMediaRender : public QObject, public AVMediaRenderOutputProvider {
  Q_OBJECT

 public:
  AVMediaRender(AVMediaRenderHost* host, const QString& deviceId);
  ~AVMediaRender() override;

  void open();
  void close();
  bool isOpen() const { return open_.load(); }
  bool isStopped() const { return stopped_.load(); }
  void setColorSpace(int colorSpace);
  int colorSpace() const { return colorSpace_.load(); }
  void setSourceCorrection(const AVMediaSourceCorrection& correction);
  bool setOutputTransform(const AVMediaOutputTransform& transform);
  void setWaterMask(const AVMediaWaterMask& waterMask);
  void setRecordAnnotationOverlay(const QImage& image);
  long long takeRenderedFrameCount();
  void stopOnError();
  void reportRenderError(AVMediaError error);
  void resize(int width, int height) { size_ = QSize(width, height); }
  QSize size() const { return size_; }

  // Read by the render host on the render thread.
  AVMediaScene& presentScene() { return presentScene_; }
  const AVMediaScene& presentScene() const { return presentScene_; }
  void setAvailableSize(const QSize& size) { presentScene_.setAvailableSize(size); }
  const AVMediaRenderTargetResources& renderTargetResources() const { return resources_; }
  bool hasOutputTargetsOnThread() const { return !outputTargets_.empty(); }
  bool hasOutputTargetColorAdjustmentOnThread() const;
  QSize activeSourceSizeOnThread() const { return activeSourceSize_; }
  int activeSourceKindOnThread() const { return activeSourceKind_; }

  // Output provider, called from task threads.
  void requestDrawFrame() override;
  bool createOutputTarget(const AVMediaRenderOutputTargetParams& params,
                          unsigned long long* handle, QString* text,
                          AVMediaError* error) override;
  bool updateOutputTarget(unsigned long long handle, const AVMediaRenderOutputTargetParams& params,
                          QString* text, AVMediaError* error) override;
  bool destroyOutputTarget(unsigned long long handle, AVMediaError* error) override;
  bool acquireOutputFrame(unsigned long long handle, GraphicsFrame* frame, QString* text,
                          AVMediaError* error) override;
  bool releaseOutputFrame(unsigned long long handle, GraphicsFrame* frame,
                          AVMediaError* error) override;
  bool acquireOutputFrameAsync(unsigned long long handle,
                               std::shared_ptr<AVMediaRenderOutputFrameRequest>* request,
                               AVMediaError* error) override;
  bool releaseOutputFrameAsync(unsigned long long handle, GraphicsFrame* frame,
                               std::shared_ptr<AVMediaRenderOutputFrameRequest>* request,
                               AVMediaError* error) override;

 signals:
  void drawFrameRequested();
  void renderRegistered(QString deviceId, AVMediaRender* render);
  void renderReleased(QString deviceId);
  void frameReleased(const AVMediaDecodedVideoFrame& frame);
  void recordAnnotationOverlayInvalidated(qint64 cacheKey);
  void errorOccurred(int error);

 public slots:
  void draw();
  void submit(int result);
  void onRenderTask(QString deviceId, int kind, AVMediaTaskPtr task);
  void postVideoFrame(const AVMediaDecodedVideoFrame& frame);

 private:
  // Frames, textures and drawing.
  void renderBegin();
  void renderEnd();
  void handleGraphicsDeviceLostOnThread();
  void handleGraphicsDeviceRestoredOnThread();
  void handleGraphicsOutOfDeviceMemory();
  void setColorSpaceOnThread(int colorSpace);
  void setOutputTransformOnThread(const AVMediaOutputTransform& transform);
  AVMediaError drawFrameToTarget(const AVMediaDecodedVideoFrame& frame,
                                 const AVMediaSourceCorrection& correction, bool* locked,
                                 bool* uploaded);
  AVMediaError lockFrameForTextureUpload(const AVMediaDecodedVideoFrame& frame, bool* locked,
                                         bool* aborted);
  AVMediaError unlockFrameForTextureUpload(const AVMediaDecodedVideoFrame& frame);
  AVMediaError updateTexture(GraphicsTexture* texture, const AVMediaDecodedVideoFrame& frame);
  AVMediaError ensureUploadTargetSize(const QSize& size);
  AVMediaError bindUploadTargetTexture(const QSize& size);
  void setActiveFrameSource(int kind, GraphicsTexture* texture, const QSize& size);
  AVMediaError ensureRenderResources();
  AVMediaError ensureFrameTransformResources();
  void releaseRenderResources();
  void releaseFrame(const AVMediaDecodedVideoFrame& frame);
  AVMediaError releaseSubmittedFrame(const AVMediaRenderSubmittedVideoFrame& frame);
  AVMediaError releaseSubmittedFrames(const std::vector<AVMediaRenderSubmittedVideoFrame>& frames);
  void releasePendingFrames(const std::vector<AVMediaRenderPendingVideoFrame>& frames);
  void discardPendingTextureUpload(GraphicsTexture* texture);
  void emitRenderError(AVMediaError error);
  GraphicsRenderer* rendererOnThread() const;

  // Output targets.
  void createOutputTargetOnThread(AVMediaRenderCreateOutputTargetTask& task);
  void updateOutputTargetOnThread(AVMediaRenderUpdateOutputTargetTask& task);
  void destroyOutputTargetOnThread(AVMediaRenderDestroyOutputTargetTask& task);
  void acquireOutputFrameOnThread(AVMediaRenderAcquireOutputFrameTask& task);
  void releaseOutputFrameOnThread(AVMediaRenderReleaseOutputFrameTask& task);
  AVMediaError drawOutputTargetsOnThread();
  int findOutputTargetOnThread(unsigned long long handle) const;
  bool configureOutputTargetOnThread(AVMediaRenderOutputTarget& target,
                                     const AVMediaRenderOutputTargetParams& params, QString* text,
                                     AVMediaError* error);
  AVMediaError updateOutputTargetParamsOnThread(AVMediaRenderOutputTarget& target,
                                                const AVMediaRenderOutputTargetParams& params,
                                                QString* text);
  void copyOutputTargetGeometry(AVMediaRenderOutputTarget& target,
                                const AVMediaRenderOutputTargetParams& params);
  void releaseOutputTargetOnThread(AVMediaRenderOutputTarget& target, bool destroyTarget);
  AVMediaError rebuildOutputTargetOnThread(AVMediaRenderOutputTarget& target);
  void updateOutputTargetRectOnThread(AVMediaRenderOutputTarget& target);
  void placeOutputTargetCameraOnThread(AVMediaRenderOutputTarget& target);
  AVMediaError openHardwareFrameSlotsOnThread(AVMediaRenderOutputTarget& target, QString* text);
  void resetHardwareFrameSlotsOnThread(AVMediaRenderOutputTarget& target);
  AVMediaError createOutputTargetColorAdjustmentOnThread(
      AVMediaRenderOutputTarget& target, const AVMediaRenderOutputTargetParams& params,
      QString* text);
  AVMediaError updateOutputTargetColorAdjustmentOnThread(
      AVMediaRenderOutputTarget& target, const AVMediaRenderOutputTargetParams& params,
      QString* text);
  void releaseOutputTargetColorAdjustmentOnThread(AVMediaRenderOutputTarget& target);
  int setColorAdjustmentValuesOnThread(const AVMediaRenderOutputTarget& target,
                                       GraphicsMaterial* material, float alpha);
  AVMediaError prepareOutputTargetColorAdjustmentTextureOnThread(GraphicsTexture** texture);
  bool copyOutputTargetToHardwareFrameOnThread(const AVMediaRenderOutputTarget& target) const;
  bool hostRunning() const;

  // Watermark and record annotation.
  void setWaterMaskOnThread(const AVMediaWaterMask& waterMask);
  void setRecordAnnotationOverlayOnThread(const QImage& image);
  AVMediaError ensureWaterMaskResources();
  bool ensureRecordAnnotationResourcesOnThread(AVMediaError* error);
  AVMediaError updateWaterMaskTextureOnThread();
  bool updateRecordAnnotationTextureOnThread(AVMediaError* error);
  AVMediaError drawWaterMaskOnThread(GraphicsRenderer* renderer, GraphicsTarget* target,
                                     GraphicsObject* object, const QRect& rect,
                                     AVMediaRenderOutputTarget* outputTarget);
  bool drawRecordAnnotationOnThread(GraphicsRenderer* renderer, GraphicsTarget* target,
                                    GraphicsObject* object, const QRect& rect,
                                    AVMediaError* error, AVMediaRenderOutputTarget* outputTarget);
  int drawOverlayObjectOnThread(GraphicsRenderer* renderer, GraphicsObject* object,
                                GraphicsTexture* texture,
                                const AVMediaRenderOutputTarget* outputTarget, float alpha);
  void invalidateRecordAnnotationOnThread(const char* reason, int value);
  QRect waterMaskRectOnThread(const AVMediaRenderOutputTarget& target) const;
  void dropKeptImages();

  const QString deviceId_;
  std::atomic<int> colorSpace_{3};
  QSize size_{-1, -1};
  AVMediaRenderHost* const host_;
  GraphicsTarget* uploadTarget_ = nullptr;
  GraphicsTexture* frameTexture_ = nullptr;
  GraphicsTexture* correctionSourceTexture_ = nullptr;
  GraphicsTexture* correctedTexture_ = nullptr;
  GraphicsTexture* colorAdjustmentInput_ = nullptr;  // borrowed
  GraphicsObject* transformObject_ = nullptr;
  AVMediaRenderTargetResources resources_;
  AVMediaScene presentScene_;
  int activeSourceKind_ = AVMediaRenderFrameSourceFrameTexture;
  QSize activeSourceSize_{-1, -1};
  QSize uploadTargetSize_{-1, -1};
  AVMediaSourceCorrection sourceCorrection_;  // guarded by mutex_

  AVMediaWaterMask waterMask_;
  bool waterMaskNeedsUpload_ = false;
  GraphicsTexture* waterMaskTexture_ = nullptr;
  QList<QImage> keptWaterMaskImages_;
  QImage annotationImage_;
  bool annotationNeedsUpload_ = false;
  GraphicsTexture* annotationTexture_ = nullptr;
  QList<QImage> keptAnnotationImages_;

  std::atomic<bool> open_{false};
  std::atomic<bool> stopped_{false};
  std::atomic<bool> closing_{false};
  bool deviceLost_ = false;
  bool recovering_ = false;
  bool drawnWhileRecovering_ = false;
  std::atomic<long long> renderedFrameCount_{0};
  bool registered_ = false;
  std::mutex mutex_;
  std::vector<AVMediaRenderPendingVideoFrame> pendingFrames_;      // guarded by mutex_
  std::vector<AVMediaRenderSubmittedVideoFrame> submittedFrames_;  // guarded by mutex_
  unsigned long long nextOutputTargetHandle_ = 1;
  std::vector<AVMediaRenderOutputTarget> outputTargets_;
};

#endif  // ZEPH_AV_AV_MEDIA_RENDER_H
