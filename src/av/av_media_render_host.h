#ifndef ZEPH_AV_AV_MEDIA_RENDER_HOST_H
#define ZEPH_AV_AV_MEDIA_RENDER_HOST_H

#include <QMap>
#include <QObject>
#include <QRect>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "av/av_media_render_host_tasks.h"
#include "av/av_media_thread.h"
#include "av/graphics/graphics_types.h"

class AVMediaRender;

// A window the host presents a device's scene into.
struct AVMediaRenderHostPresentationTarget {
  GraphicsSurface surface;
  GraphicsTarget* target = nullptr;
  bool hasSurface = false;
  QSize requestedSize{-1, -1};
  QSize appliedSize{-1, -1};
  QString activeDevice;
  bool visible = false;
  AVMediaSceneScaleMode scaleMode = AVMediaSceneScaleFit;
  bool needsRecreate = false;
  int registrationCount = 1;
};

// The program's one graphics device and the one thread on which every draw, presentation and
// submit happens. Each cycle emits draw() (renderers upload their newest frames), compose()
// (the screen wall), presents the visible windows, submits once and emits submit(result).
// Draw requests are folded into one cycle per idle tick: 16 ms, or the screen wall's own rate
// while only the wall draws. Health: a heartbeat the media processes check, a shared hang
// stage, one loss and one restore per device loss, and report-once flags.
class AVMediaRenderHost : public QObject, public AVMediaThread {
  Q_OBJECT

 public:
  explicit AVMediaRenderHost(unsigned priority);
  ~AVMediaRenderHost() override;

  void addRef();
  // Deletes the host when the last reference goes; an abandoned host is never deleted.
  void releaseRef();
  int refCount() const;

  GraphicsRenderer* getRenderer() const { return renderer_; }
  void* getNativeResource() const { return nativeResource_; }
  int graphicsApi() const { return 0; }

  // Host thread only. `result` is 0, the layer's result, -1 for success without a target or
  // -4 without a device.
  GraphicsTarget* createTargetOnThread(int* result);
  GraphicsTarget* createTargetOnThread(const GraphicsSurface* surface, int kind, int* result);
  GraphicsTarget* createRenderTargetOnThread(const GraphicsSurface* surface, int kind,
                                             int* result);
  bool renderSourceOnThread(const QString& deviceId, AVMediaRenderHostSource* out);

  bool sendRenderTask(const QString& deviceId, int type);
  bool sendRenderTask(const QString& deviceId, const AVMediaTaskPtr& task);
  bool postRenderTask(const QString& deviceId, const AVMediaTaskPtr& task);
  bool postDrawFrame();
  void setScreenWallFrameRateLimit(int fps);
  bool isDrawFrameRateLimited() const { return appliedFrameRateLimit_.load() > 0; }

  // Presentation windows, keyed by a non-zero window id.
  bool registerPresentationWindow(std::uint64_t windowId, const GraphicsSurface& surface,
                                  const QSize& size, bool visible, AVMediaSceneScaleMode mode);
  bool unregisterPresentationWindow(std::uint64_t windowId);
  bool setPresentationWindowVisible(std::uint64_t windowId, bool visible, const QSize& size);
  bool postPresentationResize(std::uint64_t windowId, const QSize& size);
  bool postPresentationActiveDevice(std::uint64_t windowId, const QString& deviceId);
  bool postPresentationScaleMode(std::uint64_t windowId, AVMediaSceneScaleMode mode);

  // Health.
  void requestHeartbeat();
  long long heartbeatAgeMilliseconds() const;
  int advanceRenderHangTimeoutStage(int stage);
  bool tryMarkRenderHangErrorReported();
  bool tryMarkGraphicsOutOfDeviceMemoryErrorReported();
  void resetGraphicsOutOfDeviceMemoryErrorReported();
  void notifyGraphicsDeviceLostOnThread();
  void notifyGraphicsDeviceRestoredOnThread();
  void handleGraphicsOperationResultOnThread(int result, const char* operation);
  bool debugSimulateDeviceLostOnNextSubmit() { return false; }
  bool debugSimulateRenderHang() { return false; }
  bool isDebugRenderHangSimulationActive() const { return debugHangSimulation_.load(); }

 signals:
  void draw();
  void compose();
  void submit(int result);
  void graphicsDeviceLost();
  void graphicsDeviceRestored();
  void graphicsOutOfDeviceMemory();
  void immediate(qint64 value);
  void renderTask(QString deviceId, int type, AVMediaTaskPtr task);

 public slots:
  void updateRenderRect(QString deviceId, QRect rect);
  void registerRender(QString deviceId, AVMediaRender* render);
  void unregisterRender(QString deviceId);
  void postImmediate(qint64 value);
  void postRenderTask(QString deviceId, int type, bool wait);
  void requestDrawFrame();
  void requestForcedDrawFrame();

 protected:
  void processTask(const AVMediaTaskPtr& task) override;
  void onThreadStopped() override;

 private:
  bool createRendererOnThread(int* result);
  void drawCycleOnThread();
  void updateDrawFrameRateLimitOnThread();
  void presentOnThread();
  void drawPresentationTargetOnThread(AVMediaRenderHostPresentationTarget& presentation);
  void releasePresentationTargetOnThread(AVMediaRenderHostPresentationTarget& presentation);
  void handlePresentationTaskOnThread(AVMediaRenderHostPresentationTask& task);
  AVMediaRender* presentedRenderOnThread(const AVMediaRenderHostPresentationTarget& target) const;
  bool postPresentationTask(std::uint64_t windowId,
                            const std::shared_ptr<AVMediaRenderHostPresentationTask>& task);
  static long long nowMilliseconds();
  static void logFromLibrary(int level, const char* text);

  GraphicsRenderer* renderer_ = nullptr;
  void* nativeResource_ = nullptr;
  const unsigned priority_;
  mutable std::mutex referenceLock_;
  int referenceCount_ = 0;
  std::map<QString, AVMediaRender*> renders_;                      // host thread
  std::map<std::uint64_t, AVMediaRenderHostPresentationTarget> presentations_;  // host thread
  int screenWallFrameRateLimit_ = 0;                               // host thread
  std::atomic<int> appliedFrameRateLimit_{0};
  std::atomic<long long> heartbeat_{0};
  std::atomic<int> hangStage_{0};
  std::atomic<bool> renderHangReported_{false};
  std::atomic<bool> outOfDeviceMemoryReported_{false};
  std::atomic<bool> debugHangSimulation_{false};
  bool deviceLost_ = false;  // host thread
};

#endif  // ZEPH_AV_AV_MEDIA_RENDER_HOST_H
