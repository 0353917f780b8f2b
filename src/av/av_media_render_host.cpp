#include "av/av_media_render_host.h"

#include <algorithm>
#include <chrono>

#include "av/av_media_graphics_result.h"
#include "av/av_media_render.h"
#include "av/graphics/graphics_api.h"
#include "base/log_msg.h"

namespace {

constexpr int kDefaultDrawIntervalMs = 16;
constexpr int kNoRenderer = -4;
constexpr int kOffscreenTargetKind = 2;
constexpr unsigned kCreateInfoVersion = 4;

}  // namespace

AVMediaRenderHost::AVMediaRenderHost(unsigned priority) : priority_(priority) {
  heartbeat_.store(nowMilliseconds());
  setIdleProcessInterval(kDefaultDrawIntervalMs);
  startThread();
  postTask(std::make_shared<AVMediaTask>(AVMediaRenderHostTaskStart));
}

AVMediaRenderHost::~AVMediaRenderHost() { stopAndJoinForDestruction(); }

long long AVMediaRenderHost::nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void AVMediaRenderHost::addRef() {
  std::lock_guard lock(referenceLock_);
  ++referenceCount_;
}

void AVMediaRenderHost::releaseRef() {
  if (isAbandoned()) return;
  bool last = false;
  {
    std::lock_guard lock(referenceLock_);
    if (referenceCount_ > 0) --referenceCount_;
    last = referenceCount_ <= 0;
  }
  if (last) delete this;
}

int AVMediaRenderHost::refCount() const {
  std::lock_guard lock(referenceLock_);
  return referenceCount_;
}

void AVMediaRenderHost::logFromLibrary(int level, const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  int severity = base::LS_ERROR;
  if (level <= 1) {
    severity = base::LS_DEBUG;
  } else if (level == 2) {
    severity = base::LS_INFO;
  } else if (level == 3) {
    severity = base::LS_WARNING;
  }
  LOG_AT(severity) << "libpaintwell: " << text;
}

bool AVMediaRenderHost::createRendererOnThread(int* result) {
  if (renderer_ != nullptr) {
    *result = 0;
    return true;
  }
  GraphicsCreateInfo info;
  info.version = kCreateInfoVersion;
  info.queuePriority = priority_;
  info.log = &AVMediaRenderHost::logFromLibrary;
  GraphicsRenderer* made = nullptr;
  int created = Graphics_Create(&info, &made);
  if (created == 0 && made != nullptr) {
    renderer_ = made;
    nativeResource_ = Graphics_GetNativeResource(made);
    *result = 0;
    return true;
  }
  if (created == 0) created = -1;
  *result = created;
  LOG(ERROR) << "AVMediaRenderHost Graphics_Create failed, result: " << created;
  return false;
}

GraphicsTarget* AVMediaRenderHost::createTargetOnThread(int* result) {
  return createTargetOnThread(nullptr, kOffscreenTargetKind, result);
}

GraphicsTarget* AVMediaRenderHost::createTargetOnThread(const GraphicsSurface* surface, int kind,
                                                        int* result) {
  int created = 0;
  if (!createRendererOnThread(&created)) {
    if (result != nullptr) *result = kNoRenderer;
    return nullptr;
  }
  return createRenderTargetOnThread(surface, kind, result);
}

GraphicsTarget* AVMediaRenderHost::createRenderTargetOnThread(const GraphicsSurface* surface,
                                                              int kind, int* result) {
  int ignored = 0;
  int* out = result != nullptr ? result : &ignored;
  if (renderer_ == nullptr) {
    *out = kNoRenderer;
    return nullptr;
  }
  GraphicsTargetCreateInfo info;
  info.renderer = renderer_;
  if (surface != nullptr) info.surface = *surface;
  info.kind = kind;
  GraphicsTarget* target = nullptr;
  const int created = GraphicsTarget_Create(&info, &target);
  if (created != 0) {
    *out = created;
    return nullptr;
  }
  *out = target == nullptr ? -1 : 0;
  return target;
}

bool AVMediaRenderHost::renderSourceOnThread(const QString& deviceId,
                                             AVMediaRenderHostSource* out) {
  if (out == nullptr) return false;
  *out = AVMediaRenderHostSource{};
  if (deviceId.isEmpty()) return false;
  const auto found = renders_.find(deviceId);
  if (found == renders_.end() || found->second == nullptr) return false;
  AVMediaRender* render = found->second;
  const AVMediaRenderTargetResources& resources = render->renderTargetResources();
  if (resources.videoTexture == nullptr) return false;
  out->videoTexture = resources.videoTexture;
  out->waterMaskTexture = resources.waterMaskTexture;
  const AVMediaScene& scene = render->presentScene();
  out->contentSize = scene.contentSize();
  out->graphicsBehave = scene.graphicsBehave();
  out->waterMask = scene.waterMask();
  out->colorSpace = render->colorSpace();
  return true;
}

bool AVMediaRenderHost::sendRenderTask(const QString& deviceId, int type) {
  return sendRenderTask(deviceId, std::make_shared<AVMediaTask>(type));
}

bool AVMediaRenderHost::sendRenderTask(const QString& deviceId, const AVMediaTaskPtr& task) {
  if (deviceId.isEmpty() || !task) return false;
  return sendTask(std::make_shared<AVMediaRenderHostRenderTask>(deviceId, task));
}

bool AVMediaRenderHost::postRenderTask(const QString& deviceId, const AVMediaTaskPtr& task) {
  if (deviceId.isEmpty() || !task || !isRunning()) return false;
  return postTask(std::make_shared<AVMediaRenderHostRenderTask>(deviceId, task));
}

void AVMediaRenderHost::postRenderTask(QString deviceId, int type, bool wait) {
  if (deviceId.isEmpty()) return;
  if (wait) {
    sendRenderTask(deviceId, type);
  } else {
    postTask(std::make_shared<AVMediaRenderHostRenderTask>(
        deviceId, std::make_shared<AVMediaTask>(type)));
  }
}

bool AVMediaRenderHost::postDrawFrame() {
  return postTask(std::make_shared<AVMediaTask>(AVMediaRenderHostTaskDraw));
}

void AVMediaRenderHost::requestDrawFrame() {
  postTask(AVMediaThreadTaskPostCoalesced,
           std::make_shared<AVMediaTask>(AVMediaRenderHostTaskDraw));
}

void AVMediaRenderHost::requestForcedDrawFrame() { postDrawFrame(); }

void AVMediaRenderHost::postImmediate(qint64 value) {
  postTask(std::make_shared<AVMediaRenderHostImmediateTask>(value));
}

void AVMediaRenderHost::setScreenWallFrameRateLimit(int fps) {
  sendTask(std::make_shared<AVMediaRenderHostFrameRateLimitTask>(std::max(0, fps)));
}

void AVMediaRenderHost::registerRender(QString deviceId, AVMediaRender* render) {
  if (render == nullptr || deviceId.isEmpty()) return;
  if (renders_.empty()) resetGraphicsOutOfDeviceMemoryErrorReported();
  renders_[deviceId] = render;
  updateDrawFrameRateLimitOnThread();
  postDrawFrame();
}

void AVMediaRenderHost::unregisterRender(QString deviceId) {
  if (deviceId.isEmpty()) return;
  renders_.erase(deviceId);
  updateDrawFrameRateLimitOnThread();
  postDrawFrame();
}

void AVMediaRenderHost::updateRenderRect(QString deviceId, QRect rect) {
  AVMediaRender* render = nullptr;
  if (deviceId.isEmpty()) {
    if (renders_.size() == 1) render = renders_.begin()->second;
  } else if (const auto found = renders_.find(deviceId); found != renders_.end()) {
    render = found->second;
  }
  if (render != nullptr) render->presentScene().setDrawRect(rect);
  postDrawFrame();
}

void AVMediaRenderHost::processTask(const AVMediaTaskPtr& task) {
  if (!task) return;
  heartbeat_.store(nowMilliseconds());
  hangStage_.store(0);
  switch (task->type()) {
    case AVMediaRenderHostTaskDraw:
      drawCycleOnThread();
      break;
    case AVMediaRenderHostTaskImmediate:
      if (auto* immediateTask = dynamic_cast<AVMediaRenderHostImmediateTask*>(task.get())) {
        emit immediate(immediateTask->value);
      }
      break;
    case AVMediaRenderHostTaskRender:
      if (auto* render = dynamic_cast<AVMediaRenderHostRenderTask*>(task.get())) {
        const int innerType = render->inner ? render->inner->type() : 0;
        emit renderTask(render->deviceId, innerType, render->inner);
        if (innerType >= 3 && innerType <= 5) updateDrawFrameRateLimitOnThread();
      }
      break;
    case AVMediaRenderHostTaskFrameRateLimit:
      if (auto* limit = dynamic_cast<AVMediaRenderHostFrameRateLimitTask*>(task.get())) {
        screenWallFrameRateLimit_ = std::max(0, limit->fps);
        updateDrawFrameRateLimitOnThread();
      }
      break;
    case AVMediaRenderHostTaskRegisterPresentation:
    case AVMediaRenderHostTaskUnregisterPresentation:
    case AVMediaRenderHostTaskPresentationResize:
    case AVMediaRenderHostTaskPresentationActiveDevice:
    case AVMediaRenderHostTaskPresentationVisible:
    case AVMediaRenderHostTaskPresentationScaleMode:
      if (auto* presentation = dynamic_cast<AVMediaRenderHostPresentationTask*>(task.get())) {
        handlePresentationTaskOnThread(*presentation);
      }
      break;
    default:
      break;  // start and heartbeat tasks only refresh the heartbeat
  }
}

void AVMediaRenderHost::drawCycleOnThread() {
  int result = 0;
  if (!createRendererOnThread(&result)) {
    handleGraphicsOperationResultOnThread(result, "Graphics_Create");
    return;
  }
  emit draw();
  emit compose();
  presentOnThread();
  const int submitted = GraphicsRender_Submit(renderer_);
  if (submitted != 0) {
    handleGraphicsOperationResultOnThread(submitted, "GraphicsRender_Submit");
    emit submit(submitted);
    return;
  }
  emit submit(0);
  if (deviceLost_) notifyGraphicsDeviceRestoredOnThread();
}

void AVMediaRenderHost::updateDrawFrameRateLimitOnThread() {
  const int wallLimit = screenWallFrameRateLimit_;
  bool lifted = false;
  if (wallLimit > 0) {
    for (const auto& [id, presentation] : presentations_) {
      if (presentation.visible) lifted = true;
    }
    for (const auto& [id, render] : renders_) {
      if (render != nullptr && render->hasOutputTargetsOnThread()) lifted = true;
    }
  }
  const int wanted = lifted ? 0 : wallLimit;
  const int previous = appliedFrameRateLimit_.exchange(wanted);
  if (previous == wanted) return;
  if (wanted > 0) {
    setIdleProcessInterval(std::max(1, 1000 / wanted));
  } else {
    setIdleProcessInterval(kDefaultDrawIntervalMs);
    if (previous > 0) postDrawFrame();
  }
}

void AVMediaRenderHost::onThreadStopped() {
  for (auto& [id, presentation] : presentations_) releasePresentationTargetOnThread(presentation);
  presentations_.clear();
  renders_.clear();
  screenWallFrameRateLimit_ = 0;
  appliedFrameRateLimit_.store(0);
  Graphics_Destroy(renderer_);
  renderer_ = nullptr;
  nativeResource_ = nullptr;
  deviceLost_ = false;
  heartbeat_.store(0);
}

// Health.

void AVMediaRenderHost::requestHeartbeat() {
  postTask(AVMediaThreadTaskPostCoalesced,
           std::make_shared<AVMediaTask>(AVMediaRenderHostTaskHeartbeat));
}

long long AVMediaRenderHost::heartbeatAgeMilliseconds() const {
  const long long beat = heartbeat_.load(std::memory_order_acquire);
  if (beat <= 0) return -1;
  return std::max(0LL, nowMilliseconds() - beat);
}

int AVMediaRenderHost::advanceRenderHangTimeoutStage(int stage) {
  int found = hangStage_.load(std::memory_order_acquire);
  while (found < stage && !hangStage_.compare_exchange_weak(found, stage)) {
  }
  return found;
}

bool AVMediaRenderHost::tryMarkRenderHangErrorReported() {
  return !renderHangReported_.exchange(true);
}

bool AVMediaRenderHost::tryMarkGraphicsOutOfDeviceMemoryErrorReported() {
  return !outOfDeviceMemoryReported_.exchange(true);
}

void AVMediaRenderHost::resetGraphicsOutOfDeviceMemoryErrorReported() {
  outOfDeviceMemoryReported_.store(false);
}

void AVMediaRenderHost::notifyGraphicsDeviceLostOnThread() {
  if (deviceLost_) return;
  deviceLost_ = true;
  nativeResource_ = nullptr;
  emit graphicsDeviceLost();
  postDrawFrame();
}

void AVMediaRenderHost::notifyGraphicsDeviceRestoredOnThread() {
  if (!deviceLost_ || renderer_ == nullptr) return;
  nativeResource_ = Graphics_GetNativeResource(renderer_);
  deviceLost_ = false;
  emit graphicsDeviceRestored();
}

void AVMediaRenderHost::handleGraphicsOperationResultOnThread(int result, const char* operation) {
  if (result == 0 || result == kGraphicsResultSkipped) return;
  LOG(ERROR) << "AVMediaRenderHost graphics operation failed, operation: "
             << (operation != nullptr ? operation : "unknown") << ", result: " << result;
  if (AVMediaIsGraphicsDeviceLostResult(result)) {
    notifyGraphicsDeviceLostOnThread();
  } else if (AVMediaIsGraphicsOutOfDeviceMemoryResult(result)) {
    emit graphicsOutOfDeviceMemory();
  }
}
