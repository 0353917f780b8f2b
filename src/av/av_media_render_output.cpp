// The renderer's output targets: task-owned offscreen (or window-backed) targets drawn from
// the active frame source on every draw, with read-back frames the tasks acquire and release.

#include <algorithm>
#include <cmath>

#include "av/av_media_frame_geometry.h"
#include "av/av_media_graphics_result.h"
#include "av/av_media_render.h"
#include "av/av_media_render_host.h"
#include "av/graphics/graphics_api.h"
#include "base/log_msg.h"

namespace {

constexpr int kParameterCount = 7;
constexpr int kValueBytes = 16;
constexpr AVMediaError kColorShaderFailed = 128;
constexpr AVMediaError kColorMaterialFailed = 129;
constexpr AVMediaError kColorValuesFailed = 130;
constexpr AVMediaError kColorDrawFailed = 131;

const GraphicsShaderParameter kColorParameters[kParameterCount] = {
    {"colorRowR", 4},    {"colorRowG", 4},    {"colorRowB", 4}, {"uvScaleOffset", 4},
    {"uvTransformX", 4}, {"uvTransformY", 4}, {"mixColor", 4},
};

// The colour adjustment shader: transforms per instance from a storage buffer, the seven
// parameters as one block, the input at binding 2. The drawing layer feeds the unit quad's
// corner (origin top left) as position and texture coordinate.
constexpr const char* kColorVertexGlsl = R"(#version 450 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 texcoord;
layout(std430, binding = 0) readonly buffer Transforms { mat4 transforms[]; };
layout(std140, binding = 1) uniform Parameters {
  vec4 colorRowR; vec4 colorRowG; vec4 colorRowB; vec4 uvScaleOffset;
  vec4 uvTransformX; vec4 uvTransformY; vec4 mixColor;
};
out vec2 uv;
void main() {
  gl_Position = transforms[gl_InstanceID] * vec4(position.xy, 0.0, 1.0);
  // uvScaleOffset carries its vertical offset from the bottom edge.
  float fromBottom = (1.0 - texcoord.y) * uvScaleOffset.y + uvScaleOffset.w;
  vec3 scaled = vec3(texcoord.x * uvScaleOffset.x + uvScaleOffset.z, 1.0 - fromBottom, 1.0);
  uv = vec2(dot(scaled, uvTransformX.xyz), dot(scaled, uvTransformY.xyz));
}
)";

constexpr const char* kColorFragmentGlsl = R"(#version 450 core
layout(std140, binding = 1) uniform Parameters {
  vec4 colorRowR; vec4 colorRowG; vec4 colorRowB; vec4 uvScaleOffset;
  vec4 uvTransformX; vec4 uvTransformY; vec4 mixColor;
};
layout(binding = 2) uniform sampler2D inputTexture;
uniform float textureBottomUp;
in vec2 uv;
out vec4 color;
void main() {
  vec2 at = textureBottomUp > 0.5 ? vec2(uv.x, 1.0 - uv.y) : uv;
  vec4 s = texture(inputTexture, at);
  vec4 c = vec4(s.rgb, 1.0);
  color = vec4(clamp(dot(c, colorRowR), 0.0, 1.0), clamp(dot(c, colorRowG), 0.0, 1.0),
               clamp(dot(c, colorRowB), 0.0, 1.0), s.a) * mixColor;
}
)";

struct UvRows {
  std::array<float, 4> x;
  std::array<float, 4> y;
};

UvRows uvTransformRows(int rotation, bool mirror) {
  switch (((rotation % 4) + 4) % 4) {
    case 1: return mirror ? UvRows{{0, 1, 0, 0}, {1, 0, 0, 0}} : UvRows{{0, 1, 0, 0}, {-1, 0, 1, 0}};
    case 2: return mirror ? UvRows{{1, 0, 0, 0}, {0, -1, 1, 0}} : UvRows{{-1, 0, 1, 0}, {0, -1, 1, 0}};
    case 3: return mirror ? UvRows{{0, -1, 1, 0}, {-1, 0, 1, 0}} : UvRows{{0, -1, 1, 0}, {1, 0, 0, 0}};
    default: return mirror ? UvRows{{-1, 0, 1, 0}, {0, 1, 0, 0}} : UvRows{{1, 0, 0, 0}, {0, 1, 0, 0}};
  }
}

bool validSize(const QSize& size) { return size.width() >= 1 && size.height() >= 1; }

void setText(QString* out, const QString& text) {
  if (out != nullptr) *out = text;
}

void setError(AVMediaError* out, AVMediaError error) {
  if (out != nullptr) *out = error;
}

// Hands an output task's record to the render thread (a blocking send, or a post); when that
// fails, the caller gets 12 with `failedText` and the failure is logged with `value`.
bool dispatch(AVMediaRenderHost* host, const QString& deviceId, const AVMediaTaskPtr& task,
              bool wait, QString* text, AVMediaError* error, const char* failedText,
              const char* logLine, unsigned long long value) {
  const bool handed = wait ? host->sendRenderTask(deviceId, task)
                           : host->postRenderTask(deviceId, task);
  if (handed) return true;
  if (failedText != nullptr) setText(text, QString::fromLatin1(failedText));
  setError(error, 12);
  LOG(ERROR) << logLine << value;
  return false;
}

// Fits an aspect (width over height) into a target, centred.
QRect fitAspect(int width, int height, double aspect) {
  const int fullWidthHeight = static_cast<int>(width / aspect + 0.5);
  if (fullWidthHeight <= height) {
    const int h = std::max(1, fullWidthHeight);
    return QRect(0, static_cast<int>((height - h) / 2.0 + 0.5), width, h);
  }
  const int w = std::max(1, static_cast<int>(height * aspect + 0.5));
  return QRect(static_cast<int>((width - w) / 2.0 + 0.5), 0, w, height);
}

}  // namespace

void AVMediaRenderOutputFrameRequest::complete(int newState, const GraphicsFrame& result,
                                               const QString& resultText, int resultError) {
  {
    std::lock_guard lock(mutex);
    if (state.load() != AVMediaRenderOutputFrameRequestPending) return;
    frame = result;
    text = resultText;
    error = resultError;
    state.store(newState);
  }
  completed.notify_all();
}

int AVMediaRenderOutputFrameRequest::wait() {
  std::unique_lock lock(mutex);
  completed.wait(lock, [&] { return state.load() != AVMediaRenderOutputFrameRequestPending; });
  return state.load();
}

AVMediaRenderAcquireOutputFrameTask::~AVMediaRenderAcquireOutputFrameTask() {
  if (request) request->complete(AVMediaRenderOutputFrameRequestCancelled, {}, text, error);
}

AVMediaRenderReleaseOutputFrameTask::~AVMediaRenderReleaseOutputFrameTask() {
  if (request) request->complete(AVMediaRenderOutputFrameRequestCancelled, frame, {}, error);
}

bool AVMediaRender::hostRunning() const { return host_ != nullptr && host_->isRunning(); }

bool AVMediaRender::createOutputTarget(const AVMediaRenderOutputTargetParams& params,
                                       unsigned long long* handle, QString* text,
                                       AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (handle != nullptr) *handle = 0;
  if (params.width < 1 || params.height < 1) {
    setText(text, QStringLiteral("recorder output size is invalid"));
    setError(error, 39);
    LOG(ERROR) << "AVMediaRender create output target rejected invalid size: " << params.width
               << "x" << params.height;
    return false;
  }
  if (host_ == nullptr) {
    setText(text, QStringLiteral("render host is null"));
    setError(error, 11);
    LOG(ERROR) << "AVMediaRender create output target failed, render host is null";
    return false;
  }
  auto task = std::make_shared<AVMediaRenderCreateOutputTargetTask>();
  task->params = params;
  if (!host_->sendRenderTask(deviceId_, task)) {
    setText(text, QStringLiteral("create output target task post failed"));
    setError(error, 12);
    LOG(ERROR) << "AVMediaRender create output target task dispatch failed, deviceID: "
               << deviceId_.toStdString();
    return false;
  }
  if (handle != nullptr) *handle = task->handle;
  setText(text, task->text);
  setError(error, task->error);
  if (!task->drawRequested) return false;
  emit drawFrameRequested();
  return true;
}

bool AVMediaRender::updateOutputTarget(unsigned long long handle,
                                       const AVMediaRenderOutputTargetParams& params,
                                       QString* text, AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (params.width < 1 || params.height < 1) {
    setText(text, QStringLiteral("output target size is invalid"));
    setError(error, 39);
    LOG(ERROR) << "AVMediaRender update output target rejected invalid size: " << params.width
               << "x" << params.height;
    return false;
  }
  if (handle == 0) {
    setText(text, QStringLiteral("output target handle is invalid"));
    setError(error, 36);
    return false;
  }
  if (host_ == nullptr || !host_->isRunning()) {
    setText(text, host_ == nullptr ? QStringLiteral("render host is null")
                                   : QStringLiteral("render host is not running"));
    setError(error, 11);
    return false;
  }
  auto task = std::make_shared<AVMediaRenderUpdateOutputTargetTask>();
  task->handle = handle;
  task->params = params;
  if (!dispatch(host_, deviceId_, task, true, text, error, "update output target task post failed",
                "AVMediaRender update output target task dispatch failed, handle: ", handle)) {
    return false;
  }
  setText(text, task->text);
  setError(error, task->error);
  if (!task->drawRequested) return false;
  emit drawFrameRequested();
  return true;
}

bool AVMediaRender::destroyOutputTarget(unsigned long long handle, AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (handle == 0) return true;
  if (!hostRunning()) {
    setError(error, 11);
    LOG(ERROR) << "AVMediaRender destroy output target failed, render host unavailable, handle: "
               << handle;
    return false;
  }
  auto task = std::make_shared<AVMediaRenderDestroyOutputTargetTask>();
  task->handle = handle;
  if (!dispatch(host_, deviceId_, task, true, nullptr, error, nullptr,
                "AVMediaRender destroy output target task dispatch failed, handle: ", handle)) {
    return false;
  }
  setError(error, task->error);
  if (!task->done) return false;
  emit drawFrameRequested();
  return true;
}

bool AVMediaRender::acquireOutputFrame(unsigned long long handle, GraphicsFrame* frame,
                                       QString* text, AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (frame != nullptr) *frame = GraphicsFrame{};
  if (frame == nullptr || handle == 0) {
    setText(text, QStringLiteral("output frame request is invalid"));
    setError(error, 49);
    return false;
  }
  if (!hostRunning()) {
    setText(text, QStringLiteral("render host is not running"));
    setError(error, 11);
    return false;
  }
  auto task = std::make_shared<AVMediaRenderAcquireOutputFrameTask>();
  task->handle = handle;
  if (!dispatch(host_, deviceId_, task, true, text, error, "acquire output frame task post failed",
                "AVMediaRender acquire output frame task dispatch failed, handle: ", handle)) {
    return false;
  }
  *frame = task->frame;
  setText(text, task->text);
  setError(error, task->error);
  return task->ok;
}

bool AVMediaRender::releaseOutputFrame(unsigned long long handle, GraphicsFrame* frame,
                                       AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (frame == nullptr || frame->pixels == nullptr) return true;
  if (handle == 0) {
    setError(error, 50);
    LOG(ERROR) << "AVMediaRender release output frame failed, handle is invalid";
    return false;
  }
  if (!hostRunning()) {
    setError(error, 11);
    LOG(ERROR) << "AVMediaRender release output frame failed, render host unavailable, handle: "
               << handle;
    return false;
  }
  auto task = std::make_shared<AVMediaRenderReleaseOutputFrameTask>();
  task->handle = handle;
  task->frame = *frame;
  if (!dispatch(host_, deviceId_, task, true, nullptr, error, nullptr,
                "AVMediaRender release output frame task dispatch failed, handle: ", handle)) {
    return false;
  }
  setError(error, task->error);
  if (task->done) *frame = GraphicsFrame{};
  return task->done;
}

bool AVMediaRender::acquireOutputFrameAsync(
    unsigned long long handle, std::shared_ptr<AVMediaRenderOutputFrameRequest>* request,
    AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (request == nullptr) {
    setError(error, 49);
    return false;
  }
  request->reset();
  if (handle == 0) {
    setError(error, 49);
    return false;
  }
  if (!hostRunning()) {
    setError(error, 11);
    return false;
  }
  auto made = std::make_shared<AVMediaRenderOutputFrameRequest>();
  made->handle = handle;
  made->error = 48;
  auto task = std::make_shared<AVMediaRenderAcquireOutputFrameTask>();
  task->handle = handle;
  task->request = made;
  if (!dispatch(host_, deviceId_, task, false, nullptr, error, nullptr,
                "AVMediaRender async acquire output frame task dispatch failed, handle: ",
                handle)) {
    return false;
  }
  *request = made;
  return true;
}

bool AVMediaRender::releaseOutputFrameAsync(
    unsigned long long handle, GraphicsFrame* frame,
    std::shared_ptr<AVMediaRenderOutputFrameRequest>* request, AVMediaError* error) {
  setError(error, kAVMediaErrorNone);
  if (request != nullptr) request->reset();
  if (frame == nullptr || frame->pixels == nullptr) return true;
  if (handle == 0 || request == nullptr) {
    setError(error, 50);
    return false;
  }
  if (!hostRunning()) {
    setError(error, 11);
    return false;
  }
  auto made = std::make_shared<AVMediaRenderOutputFrameRequest>();
  made->handle = handle;
  made->frame = *frame;
  made->error = 50;
  auto task = std::make_shared<AVMediaRenderReleaseOutputFrameTask>();
  task->handle = handle;
  task->frame = *frame;
  task->request = made;
  if (!dispatch(host_, deviceId_, task, false, nullptr, error, nullptr,
                "AVMediaRender async release output frame task dispatch failed, handle: ",
                handle)) {
    return false;
  }
  *frame = GraphicsFrame{};
  *request = made;
  return true;
}

int AVMediaRender::findOutputTargetOnThread(unsigned long long handle) const {
  if (handle == 0) return -1;
  for (std::size_t i = 0; i < outputTargets_.size(); ++i) {
    if (outputTargets_[i].handle == handle) return static_cast<int>(i);
  }
  return -1;
}

bool AVMediaRender::hasOutputTargetColorAdjustmentOnThread() const {
  return std::any_of(outputTargets_.begin(), outputTargets_.end(),
                     [](const AVMediaRenderOutputTarget& t) { return t.colorAdjustment; });
}

bool AVMediaRender::copyOutputTargetToHardwareFrameOnThread(
    const AVMediaRenderOutputTarget& target) const {
  return target.hardwareFrameSlots == nullptr || target.hardwareFrameSlotCount < 1;
}

void AVMediaRender::createOutputTargetOnThread(AVMediaRenderCreateOutputTargetTask& task) {
  const AVMediaRenderOutputTargetParams& params = task.params;
  task.handle = 0;
  task.drawRequested = false;
  if (params.width < 1 || params.height < 1) {
    task.text = QStringLiteral("recorder output size is invalid");
    task.error = 39;
    return;
  }
  if (host_ == nullptr) {
    task.text = QStringLiteral("render host is null");
    task.error = 11;
    return;
  }
  int result = 0;
  AVMediaRenderOutputTarget target;
  target.target = host_->createTargetOnThread(params.hasSurface ? &params.surface : nullptr,
                                              params.targetMode, &result);
  const unsigned long long handle = nextOutputTargetHandle_++;
  if (target.target == nullptr) {
    task.text = QStringLiteral("create output target failed");
    task.error = AVMediaErrorFromGraphicsResult(result, 45);
    LOG(ERROR) << "AVMediaRender create output target failed, size: " << params.width << "x"
               << params.height << ", result: " << result;
    return;
  }
  QString text;
  AVMediaError error = kAVMediaErrorNone;
  if (!configureOutputTargetOnThread(target, params, &text, &error)) {
    releaseOutputTargetOnThread(target, true);
    task.text = text.isEmpty() ? QStringLiteral("configure output target failed") : text;
    task.error = error != kAVMediaErrorNone ? error : 45;
    return;
  }
  target.handle = handle;
  outputTargets_.push_back(target);
  task.handle = handle;
  task.text.clear();
  task.error = kAVMediaErrorNone;
  task.drawRequested = true;
}

void AVMediaRender::copyOutputTargetGeometry(AVMediaRenderOutputTarget& target,
                                             const AVMediaRenderOutputTargetParams& params) {
  target.width = params.width;
  target.height = params.height;
  target.scaleX = params.scaleX;
  target.scaleY = params.scaleY;
  target.offsetX = params.offsetX;
  target.offsetY = params.offsetY;
  target.readBack = params.readBack;
  target.fitToActiveSource = params.fitToActiveSource;
  target.useSourceRect = params.useSourceRect;
  target.sourceRect = params.sourceRect;
  target.recordAnnotation = params.recordAnnotation && target.recordAnnotationObject != nullptr;
  target.rotation = params.rotation;
  target.mirror = params.mirror;
  target.waterMaskReferenceSize = params.waterMaskReferenceSize;
  target.waterMaskReferenceRect = params.waterMaskReferenceRect;
  target.needsRebuild = false;
}

void AVMediaRender::placeOutputTargetCameraOnThread(AVMediaRenderOutputTarget& target) {
  GraphicsTarget_SetOrthographic(target.target, target.height / 2.0, 0.1, 100);
  GraphicsTarget_SetCameraPosition(target.target, 0, 0, -6);
}

bool AVMediaRender::configureOutputTargetOnThread(AVMediaRenderOutputTarget& target,
                                                  const AVMediaRenderOutputTargetParams& params,
                                                  QString* text, AVMediaError* error) {
  if (target.target == nullptr) {
    setText(text, QStringLiteral("output target params are invalid"));
    setError(error, 36);
    return false;
  }
  if (params.width < 1 || params.height < 1) {
    setText(text, QStringLiteral("output target size is invalid"));
    setError(error, 39);
    return false;
  }
  const int resized = GraphicsTarget_Resize(target.target, params.width, params.height);
  if (resized != 0) {
    setText(text, QStringLiteral("resize output target failed"));
    setError(error, AVMediaErrorFromGraphicsResult(resized, 40));
    LOG(ERROR) << "AVMediaRender configure output target resize failed, result: " << resized
               << ", size: " << params.width << "x" << params.height;
    return false;
  }
  AVMediaError objectError = kAVMediaErrorNone;
  auto create = [&](const char* name, GraphicsObject** object) -> int {
    int result = GraphicsObject_Create(name, object);
    if (result == 0 && *object == nullptr) result = -1;
    const AVMediaError mapped = AVMediaErrorFromGraphicsResult(result, 46);
    if (mapped != kAVMediaErrorNone &&
        (objectError == kAVMediaErrorNone || mapped == kAVMediaErrorOutOfDeviceMemory)) {
      objectError = mapped;
    }
    return result;
  };
  const int videoResult = create("av_media_output", &target.videoObject);
  const int annotationResult =
      params.recordAnnotation
          ? create("av_media_output_record_annotation", &target.recordAnnotationObject)
          : 0;
  const int waterMaskResult = create("av_media_output_water_mask", &target.waterMaskObject);
  const bool annotationMissing = params.recordAnnotation && target.recordAnnotationObject == nullptr;
  if (target.videoObject == nullptr || target.waterMaskObject == nullptr || annotationMissing) {
    const bool onlyAnnotation =
        target.videoObject != nullptr && target.waterMaskObject != nullptr && annotationMissing;
    setText(text, onlyAnnotation ? QStringLiteral("create output record annotation object failed")
                                 : QStringLiteral("create output objects failed"));
    setError(error, objectError != kAVMediaErrorNone ? objectError : 46);
    LOG(ERROR) << "AVMediaRender configure output target object creation failed, videoObject: "
               << static_cast<void*>(target.videoObject) << ", "
               << static_cast<void*>(target.recordAnnotationObject) << ", "
               << static_cast<void*>(target.waterMaskObject) << ", videoResult: " << videoResult
               << ", recordAnnotationResult: " << annotationResult
               << ", waterMaskResult: " << waterMaskResult;
    return false;
  }
  if (params.colorAdjustment) {
    const AVMediaError colorError = createOutputTargetColorAdjustmentOnThread(target, params, text);
    if (colorError != kAVMediaErrorNone) {
      setError(error, colorError);
      return false;
    }
  }
  GraphicsObject_SetColorMatrix(target.videoObject, colorSpace_.load());
  GraphicsObject_SetBehave(target.videoObject, AVMediaGraphicsBehave(params.rotation, params.mirror));
  if (target.recordAnnotationObject != nullptr) {
    GraphicsObject_SetBehave(target.recordAnnotationObject, 0);
    GraphicsObject_SetMixColor(target.recordAnnotationObject, 1, 1, 1, 1);
  }
  GraphicsObject_SetBehave(target.waterMaskObject, 0);
  GraphicsObject_SetMixColor(target.waterMaskObject, 1, 1, 1, waterMask_.opacity);
  copyOutputTargetGeometry(target, params);
  target.hardwareFrameSlots = params.hardwareFrameSlots;
  target.hardwareFrameSlotCount = params.hardwareFrameSlotCount;
  target.hardwareFrameSlotMutex = params.hardwareFrameSlotMutex;
  placeOutputTargetCameraOnThread(target);
  target.pictureRect = QRect(0, 0, target.width, target.height);
  GraphicsTarget_Rect(target.target, target.videoObject, 0, 0, target.width, target.height,
                      kGraphicsRectFlags);
  GraphicsObject_SetTiling(target.videoObject, static_cast<float>(params.scaleX),
                           static_cast<float>(params.scaleY));
  GraphicsObject_SetOffset(target.videoObject, static_cast<float>(params.offsetX),
                           static_cast<float>(params.offsetY));
  const AVMediaError slotError = openHardwareFrameSlotsOnThread(target, text);
  setError(error, slotError);
  return slotError == kAVMediaErrorNone;
}

AVMediaError AVMediaRender::openHardwareFrameSlotsOnThread(AVMediaRenderOutputTarget& target,
                                                           QString* text) {
  if (target.hardwareFrameSlots == nullptr || target.hardwareFrameSlotCount < 1) {
    return kAVMediaErrorNone;
  }
  // Shared hardware textures have no counterpart here: tasks take read-back frames.
  if (target.hardwareFrameSlotMutex != nullptr) {
    setText(text, QStringLiteral("render d3d11 shared texture open is not supported"));
    resetHardwareFrameSlotsOnThread(target);
    LOG(ERROR) << "AVMediaRender hardware frame slots open failed, slotCount: "
               << target.hardwareFrameSlotCount;
  } else {
    setText(text, QStringLiteral("render hardware frame mutex is null"));
    LOG(ERROR) << "AVMediaRender hardware frame slots open failed, mutex is null";
    target.hardwareFrameSlots = nullptr;
    target.hardwareFrameSlotCount = 0;
  }
  return 47;
}

void AVMediaRender::resetHardwareFrameSlotsOnThread(AVMediaRenderOutputTarget& target) {
  if (target.hardwareFrameSlots != nullptr && target.hardwareFrameSlotMutex != nullptr) {
    std::lock_guard lock(*target.hardwareFrameSlotMutex);
    for (int i = 0; i < target.hardwareFrameSlotCount; ++i) {
      AVMediaRenderHardwareFrameSlot& slot = target.hardwareFrameSlots[i];
      slot.frameWords[0] = 0;
      slot.frameWords[1] = 0;
      if (slot.state != 3) {
        slot.state = 0;
        slot.handle = 0;
        slot.busy = false;
      }
    }
  }
  target.hardwareFrameSlots = nullptr;
  target.hardwareFrameSlotCount = 0;
  target.hardwareFrameSlotMutex = nullptr;
}

void AVMediaRender::updateOutputTargetOnThread(AVMediaRenderUpdateOutputTargetTask& task) {
  const int index = findOutputTargetOnThread(task.handle);
  if (index < 0) {
    task.text = QStringLiteral("output target handle is invalid");
    task.error = 36;
    return;
  }
  task.error = updateOutputTargetParamsOnThread(outputTargets_[static_cast<std::size_t>(index)],
                                                task.params, &task.text);
  if (task.error == kAVMediaErrorNone) {
    task.drawRequested = true;
    task.text.clear();
  }
}

AVMediaError AVMediaRender::updateOutputTargetParamsOnThread(
    AVMediaRenderOutputTarget& target, const AVMediaRenderOutputTargetParams& params,
    QString* text) {
  if (target.target == nullptr || target.videoObject == nullptr) {
    setText(text, QStringLiteral("output target update params are invalid"));
    return 36;
  }
  if (params.width < 1 || params.height < 1) {
    setText(text, QStringLiteral("output target update size is invalid"));
    return 39;
  }
  const int resized = GraphicsTarget_Resize(target.target, params.width, params.height);
  if (resized != 0) {
    setText(text, QStringLiteral("resize output target failed"));
    LOG(ERROR) << "AVMediaRender update output target resize failed, result: " << resized
               << ", handle: " << target.handle << ", size: " << params.width << "x"
               << params.height;
    return AVMediaErrorFromGraphicsResult(resized, 40);
  }
  if (params.hardwareFrameSlots != target.hardwareFrameSlots ||
      params.hardwareFrameSlotCount != target.hardwareFrameSlotCount ||
      params.hardwareFrameSlotMutex != target.hardwareFrameSlotMutex) {
    resetHardwareFrameSlotsOnThread(target);
    target.hardwareFrameSlots = params.hardwareFrameSlots;
    target.hardwareFrameSlotCount = params.hardwareFrameSlotCount;
    target.hardwareFrameSlotMutex = params.hardwareFrameSlotMutex;
    if (const AVMediaError error = openHardwareFrameSlotsOnThread(target, text)) {
      target.hardwareFrameSlots = nullptr;
      target.hardwareFrameSlotCount = 0;
      target.hardwareFrameSlotMutex = nullptr;
      return error;
    }
  }
  if (const AVMediaError error = updateOutputTargetColorAdjustmentOnThread(target, params, text)) {
    return error;
  }
  copyOutputTargetGeometry(target, params);
  placeOutputTargetCameraOnThread(target);
  GraphicsObject_SetBehave(target.videoObject, AVMediaGraphicsBehave(params.rotation, params.mirror));
  GraphicsObject_SetTiling(target.videoObject, static_cast<float>(params.scaleX),
                           static_cast<float>(params.scaleY));
  GraphicsObject_SetOffset(target.videoObject, static_cast<float>(params.offsetX),
                           static_cast<float>(params.offsetY));
  updateOutputTargetRectOnThread(target);
  return kAVMediaErrorNone;
}

void AVMediaRender::destroyOutputTargetOnThread(AVMediaRenderDestroyOutputTargetTask& task) {
  if (task.handle == 0) {
    task.done = true;
    task.error = kAVMediaErrorNone;
    return;
  }
  const int index = findOutputTargetOnThread(task.handle);
  if (index < 0) {
    task.done = false;
    task.error = 36;
    LOG(ERROR) << "AVMediaRender destroy output target failed, handle not found: " << task.handle;
    return;
  }
  AVMediaRenderOutputTarget target = outputTargets_[static_cast<std::size_t>(index)];
  outputTargets_.erase(outputTargets_.begin() + index);
  releaseOutputTargetOnThread(target, true);
  task.done = true;
  task.error = kAVMediaErrorNone;
}

void AVMediaRender::releaseOutputTargetOnThread(AVMediaRenderOutputTarget& target,
                                                bool destroyTarget) {
  colorAdjustmentInput_ = nullptr;
  releaseOutputTargetColorAdjustmentOnThread(target);
  GraphicsObject* objects[3] = {target.videoObject, target.recordAnnotationObject,
                                target.waterMaskObject};
  GraphicsObject_Destroy(objects, 3);
  target.videoObject = nullptr;
  target.recordAnnotationObject = nullptr;
  target.waterMaskObject = nullptr;
  resetHardwareFrameSlotsOnThread(target);
  if (destroyTarget) {
    GraphicsTarget_Destroy(target.target);
    target.target = nullptr;
  }
  target.width = -1;
  target.height = -1;
  target.pictureRect = QRect();
  target.handle = 0;
  target.recordAnnotation = false;
  target.needsRebuild = false;
}

void AVMediaRender::acquireOutputFrameOnThread(AVMediaRenderAcquireOutputFrameTask& task) {
  const std::shared_ptr<AVMediaRenderOutputFrameRequest> request = task.request;
  auto finish = [&](int state) {
    if (request) request->complete(state, task.frame, task.text, task.error);
  };
  const QString cancelledText = QStringLiteral("output frame acquire request was canceled");
  if (request && request->cancelled.load()) {
    task.text = cancelledText;
    finish(AVMediaRenderOutputFrameRequestCancelled);
    return;
  }
  const int index = findOutputTargetOnThread(task.handle);
  if (index < 0 || outputTargets_[static_cast<std::size_t>(index)].target == nullptr) {
    task.text = index < 0 ? QStringLiteral("output target handle is invalid")
                          : QStringLiteral("output target is null");
    task.error = 36;
    finish(AVMediaRenderOutputFrameRequestFailed);
    return;
  }
  GraphicsTarget* target = outputTargets_[static_cast<std::size_t>(index)].target;
  GraphicsFrame frame;
  const int result = GraphicsTarget_AcquireFrame(target, &frame);
  if (result != 0) {
    task.text = QStringLiteral("output frame acquire failed");
    task.error = AVMediaErrorFromGraphicsResult(result, 48);
    if (AVMediaIsGraphicsOutOfDeviceMemoryResult(result)) {
      LOG(ERROR) << "AVMediaRender output frame acquire failed, result: " << result
                 << ", handle: " << task.handle;
    }
    finish(task.error == 48 ? AVMediaRenderOutputFrameRequestNoFrame
                            : AVMediaRenderOutputFrameRequestFailed);
    return;
  }
  if (frame.pixels == nullptr || frame.width < 1 || frame.height < 1) {
    GraphicsTarget_ReleaseFrame(target, &frame);
    task.frame = GraphicsFrame{};
    task.text = QStringLiteral("output frame is invalid");
    task.error = 49;
    finish(AVMediaRenderOutputFrameRequestFailed);
    return;
  }
  if (request && request->cancelled.load()) {
    GraphicsTarget_ReleaseFrame(target, &frame);
    task.frame = GraphicsFrame{};
    task.text = cancelledText;
    finish(AVMediaRenderOutputFrameRequestCancelled);
    return;
  }
  task.ok = true;
  task.frame = frame;
  task.text.clear();
  task.error = kAVMediaErrorNone;
  finish(AVMediaRenderOutputFrameRequestDone);
}

void AVMediaRender::releaseOutputFrameOnThread(AVMediaRenderReleaseOutputFrameTask& task) {
  const int index = findOutputTargetOnThread(task.handle);
  const bool frameEmpty = task.frame.pixels == nullptr;
  if (index >= 0 && outputTargets_[static_cast<std::size_t>(index)].target != nullptr &&
      !frameEmpty) {
    GraphicsTarget_ReleaseFrame(outputTargets_[static_cast<std::size_t>(index)].target,
                                &task.frame);
    task.done = true;
    task.error = kAVMediaErrorNone;
  } else {
    task.done = frameEmpty;
    task.error = frameEmpty ? kAVMediaErrorNone : 50;
    if (!frameEmpty) {
      LOG(ERROR) << "AVMediaRender release output frame failed, handle: " << task.handle;
    }
  }
  if (task.request) {
    task.request->complete(task.done ? AVMediaRenderOutputFrameRequestDone
                                     : AVMediaRenderOutputFrameRequestFailed,
                           task.frame, {}, task.error);
  }
}

void AVMediaRender::updateOutputTargetRectOnThread(AVMediaRenderOutputTarget& target) {
  if (target.target == nullptr || target.videoObject == nullptr) return;
  QRect rect(0, 0, target.width, target.height);
  if (target.fitToActiveSource && validSize(activeSourceSize_)) {
    const bool swapped = target.rotation == 1 || target.rotation == 3;
    if (target.useSourceRect) {
      const double w = activeSourceSize_.width();
      const double h = activeSourceSize_.height();
      const QRect fitted = fitAspect(target.width, target.height, swapped ? h / w : w / h);
      const QRectF part = target.sourceRect.intersected(QRectF(0, 0, 1, 1));
      if (!part.isEmpty()) {
        const int W = fitted.width();
        const int H = fitted.height();
        const int left = AVMediaRoundHalfAway(part.x() * W);
        const int top = AVMediaRoundHalfAway(part.y() * H);
        const int width = std::max(1, AVMediaRoundHalfAway((part.x() + part.width()) * W) - left);
        const int height = std::max(1, AVMediaRoundHalfAway((part.y() + part.height()) * H) - top);
        rect = QRect(fitted.x() + left, fitted.y() + top, width, height);
      }
    } else {
      double w = std::abs(target.scaleX) * activeSourceSize_.width();
      double h = std::abs(target.scaleY) * activeSourceSize_.height();
      if (swapped) std::swap(w, h);
      if (w > 0 && h > 0) rect = fitAspect(target.width, target.height, w / h);
    }
  }
  target.pictureRect = rect;
  GraphicsTarget_Rect(target.target, target.videoObject, rect.x(), rect.y(), rect.width(),
                      rect.height(), kGraphicsRectFlags);
}

AVMediaError AVMediaRender::rebuildOutputTargetOnThread(AVMediaRenderOutputTarget& target) {
  if (target.target == nullptr) return 36;
  if (target.width < 1 || target.height < 1) return 39;
  const int resized = GraphicsTarget_Resize(target.target, target.width, target.height);
  if (resized != 0) {
    LOG(ERROR) << "AVMediaRender output target resize failed, result: " << resized
               << ", handle: " << target.handle << ", size: " << target.width << "x"
               << target.height;
    return AVMediaErrorFromGraphicsResult(resized, 40);
  }
  placeOutputTargetCameraOnThread(target);
  updateOutputTargetRectOnThread(target);
  target.needsRebuild = false;
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::drawOutputTargetsOnThread() {
  if (outputTargets_.empty()) return kAVMediaErrorNone;
  if (host_ == nullptr) return 11;
  if (resources_.videoTexture == nullptr) return 35;
  if (waterMask_.enabled) {
    if (const AVMediaError error = updateWaterMaskTextureOnThread()) return error;
  }
  AVMediaError running = kAVMediaErrorNone;
  AVMediaError annotationError = kAVMediaErrorNone;
  updateRecordAnnotationTextureOnThread(&annotationError);
  if (annotationError == kAVMediaErrorOutOfDeviceMemory) return annotationError;
  running = annotationError;
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) return 13;
  auto merge = [&](AVMediaError error) {
    if (error != kAVMediaErrorNone && running == kAVMediaErrorNone) running = error;
  };
  GraphicsTexture* colorInput = nullptr;
  if (hasOutputTargetColorAdjustmentOnThread()) {
    const AVMediaError error = prepareOutputTargetColorAdjustmentTextureOnThread(&colorInput);
    if (error == kAVMediaErrorOutOfDeviceMemory) return error;
    merge(error);
  }
  for (AVMediaRenderOutputTarget& target : outputTargets_) {
    if (target.target == nullptr) {
      merge(36);
      continue;
    }
    if (target.videoObject == nullptr) {
      merge(37);
      continue;
    }
    if (target.colorAdjustment && colorInput == nullptr) continue;
    if (target.needsRebuild) {
      const AVMediaError error = rebuildOutputTargetOnThread(target);
      if (error == kAVMediaErrorOutOfDeviceMemory) return error;
      if (error != kAVMediaErrorNone) {
        merge(error);
        continue;
      }
    }
    auto begin = [&]() {
      if (target.readBack) GraphicsTarget_RequestReadbackNextFrame(target.target);
      GraphicsTarget_Clear(target.target, 0.f, 0.f, 0.f, 1.f);
      return GraphicsRender_BeginDraw(renderer, target.target);
    };
    int begun = begin();
    if (begun < 0 && !AVMediaIsGraphicsDeviceLostResult(begun) &&
        !AVMediaIsGraphicsOutOfDeviceMemoryResult(begun)) {
      target.needsRebuild = true;
      rebuildOutputTargetOnThread(target);
      begun = begin();
      if (begun < 0 && !AVMediaIsGraphicsDeviceLostResult(begun) &&
          !AVMediaIsGraphicsOutOfDeviceMemoryResult(begun)) {
        target.needsRebuild = true;
      }
    }
    if (AVMediaIsGraphicsDeviceLostResult(begun)) {
      host_->notifyGraphicsDeviceLostOnThread();
      return running;
    }
    if (AVMediaIsGraphicsOutOfDeviceMemoryResult(begun)) return kAVMediaErrorOutOfDeviceMemory;
    if (begun == kGraphicsResultSkipped) continue;
    if (begun != 0) {
      LOG(ERROR) << "AVMediaRender output target BeginDraw failed, result: " << begun
                 << ", handle: " << target.handle;
      merge(AVMediaErrorFromGraphicsResult(begun, 41));
      continue;
    }
    updateOutputTargetRectOnThread(target);
    AVMediaError targetError = kAVMediaErrorNone;
    int drawn = 0;
    if (target.colorAdjustment) {
      const int set = setColorAdjustmentValuesOnThread(target, target.colorMaterial, 1.f);
      if (set != 0) {
        targetError = AVMediaErrorFromGraphicsResult(set, kColorValuesFailed);
        drawn = set;
      } else {
        drawn = GraphicsRender_DrawMaterial(renderer, &target.videoObject, 1, colorInput,
                                            target.colorMaterial, 0);
        if (drawn != 0) targetError = AVMediaErrorFromGraphicsResult(drawn, kColorDrawFailed);
      }
    } else {
      drawn = GraphicsRender_Draw(renderer, &target.videoObject, 1, resources_.videoTexture);
      if (drawn != 0) targetError = AVMediaErrorFromGraphicsResult(drawn, 42);
    }
    if (drawn == 0) {
      if (target.recordAnnotation) {
        AVMediaError overlayError = kAVMediaErrorNone;
        drawRecordAnnotationOnThread(renderer, target.target, target.recordAnnotationObject,
                                     QRect(0, 0, target.width, target.height), &overlayError,
                                     &target);
        if (targetError == kAVMediaErrorNone) targetError = overlayError;
      }
      const AVMediaError waterMaskError =
          drawWaterMaskOnThread(renderer, target.target, target.waterMaskObject,
                                waterMaskRectOnThread(target), &target);
      if (targetError == kAVMediaErrorNone || waterMaskError == kAVMediaErrorOutOfDeviceMemory) {
        if (waterMaskError != kAVMediaErrorNone) targetError = waterMaskError;
      }
    } else {
      LOG(ERROR) << "AVMediaRender output target Draw failed, result: " << drawn
                 << ", handle: " << target.handle;
    }
    const int ended = GraphicsRender_EndDraw(renderer);
    if (ended != 0 && ended != kGraphicsResultSkipped) {
      LOG(ERROR) << "AVMediaRender output target EndDraw failed, result: " << ended
                 << ", handle: " << target.handle;
      const AVMediaError endError = AVMediaErrorFromGraphicsResult(ended, 43);
      if (targetError == kAVMediaErrorNone || endError == kAVMediaErrorOutOfDeviceMemory) {
        targetError = endError;
      }
    }
    if (targetError == kAVMediaErrorOutOfDeviceMemory) return targetError;
    merge(targetError);
  }
  return running;
}

// Colour adjustment.

int AVMediaRender::setColorAdjustmentValuesOnThread(const AVMediaRenderOutputTarget& target,
                                                    GraphicsMaterial* material, float alpha) {
  GraphicsShader* shader = target.colorShader;
  const UvRows uv = uvTransformRows(target.rotation, target.mirror);
  const float sx = static_cast<float>(target.scaleX);
  const float sy = static_cast<float>(target.scaleY);
  const float ox = static_cast<float>(target.offsetX);
  const float oy = static_cast<float>(target.offsetY);
  const std::array<float, 4> scaleOffset{sx, sy, ox, 1.f - sy - oy};
  const std::array<float, 4> mix{1.f, 1.f, 1.f, alpha};
  const std::pair<const char*, const std::array<float, 4>*> values[kParameterCount] = {
      {"colorRowR", &target.colorRowR},  {"colorRowG", &target.colorRowG},
      {"colorRowB", &target.colorRowB},  {"uvScaleOffset", &scaleOffset},
      {"uvTransformX", &uv.x},          {"uvTransformY", &uv.y},
      {"mixColor", &mix},
  };
  for (const auto& [name, value] : values) {
    const int index = GraphicsShader_GetParameter(shader, name);
    if (index < 0) return -4;
    const int result = GraphicsMaterial_SetValue(material, index, value->data(), kValueBytes);
    if (result != 0) return result;
  }
  return 0;
}

AVMediaError AVMediaRender::createOutputTargetColorAdjustmentOnThread(
    AVMediaRenderOutputTarget& target, const AVMediaRenderOutputTargetParams& params,
    QString* text) {
  if (!params.colorAdjustment) {
    setText(text, QStringLiteral("output color adjustment params are invalid"));
    return kColorMaterialFailed;
  }
  if (host_ == nullptr) {
    setText(text, QStringLiteral("render host is null"));
    return 11;
  }
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) {
    setText(text, QStringLiteral("renderer is null"));
    return 13;
  }
  if (host_->graphicsApi() != 0) {
    setText(text, QStringLiteral("output color adjustment graphics API is unsupported"));
    LOG(ERROR) << "AVMediaRender output color adjustment graphics API is unsupported: "
               << host_->graphicsApi();
    return kColorShaderFailed;
  }
  GraphicsShaderDesc desc;
  desc.renderer = renderer;
  desc.name = "av_media_output_color_adjustment";
  desc.vertexSource = kColorVertexGlsl;
  desc.fragmentSource = kColorFragmentGlsl;
  desc.parameters = kColorParameters;
  desc.parameterCount = kParameterCount;
  int result = GraphicsShader_Create(&desc, &target.colorShader);
  if (result == 0 && target.colorShader == nullptr) result = -1;
  if (result != 0) {
    setText(text, QStringLiteral("create output color adjustment shader failed"));
    LOG(ERROR) << "AVMediaRender output color adjustment shader creation failed, result: "
               << result;
    return AVMediaErrorFromGraphicsResult(result, kColorShaderFailed);
  }
  result = GraphicsMaterial_Create(target.colorShader, &target.colorMaterial);
  if (result == 0 && target.colorMaterial == nullptr) result = -1;
  if (result != 0) {
    GraphicsShader_Destroy(target.colorShader);
    target.colorShader = nullptr;
    setText(text, QStringLiteral("create output color adjustment material failed"));
    LOG(ERROR) << "AVMediaRender output color adjustment material creation failed, result: "
               << result;
    return AVMediaErrorFromGraphicsResult(result, kColorMaterialFailed);
  }
  AVMediaRenderOutputTarget probe = target;
  probe.colorRowR = params.colorRowR;
  probe.colorRowG = params.colorRowG;
  probe.colorRowB = params.colorRowB;
  probe.rotation = params.rotation;
  probe.mirror = params.mirror;
  probe.scaleX = params.scaleX;
  probe.scaleY = params.scaleY;
  probe.offsetX = params.offsetX;
  probe.offsetY = params.offsetY;
  result = setColorAdjustmentValuesOnThread(probe, target.colorMaterial, 1.f);
  if (result != 0) {
    releaseOutputTargetColorAdjustmentOnThread(target);
    setText(text, QStringLiteral("initialize output color adjustment material failed"));
    LOG(ERROR) << "AVMediaRender output color adjustment material initialization failed, result: "
               << result;
    return AVMediaErrorFromGraphicsResult(result, kColorValuesFailed);
  }
  target.colorAdjustment = true;
  target.colorRowR = params.colorRowR;
  target.colorRowG = params.colorRowG;
  target.colorRowB = params.colorRowB;
  return kAVMediaErrorNone;
}

AVMediaError AVMediaRender::updateOutputTargetColorAdjustmentOnThread(
    AVMediaRenderOutputTarget& target, const AVMediaRenderOutputTargetParams& params,
    QString* text) {
  if (params.colorAdjustment) {
    if (target.colorShader == nullptr || target.colorMaterial == nullptr) {
      const AVMediaError error = createOutputTargetColorAdjustmentOnThread(target, params, text);
      if (error != kAVMediaErrorNone) return error;
    } else {
      AVMediaRenderOutputTarget probe = target;
      probe.colorRowR = params.colorRowR;
      probe.colorRowG = params.colorRowG;
      probe.colorRowB = params.colorRowB;
      const int result = setColorAdjustmentValuesOnThread(probe, target.colorMaterial, 1.f);
      if (result != 0) {
        setText(text, QStringLiteral("update output color adjustment material failed"));
        LOG(ERROR) << "AVMediaRender output color adjustment material update failed, result: "
                   << result;
        return AVMediaErrorFromGraphicsResult(result, kColorValuesFailed);
      }
    }
  } else {
    releaseOutputTargetColorAdjustmentOnThread(target);
  }
  target.colorAdjustment = params.colorAdjustment;
  target.colorRowR = params.colorRowR;
  target.colorRowG = params.colorRowG;
  target.colorRowB = params.colorRowB;
  return kAVMediaErrorNone;
}

void AVMediaRender::releaseOutputTargetColorAdjustmentOnThread(AVMediaRenderOutputTarget& target) {
  colorAdjustmentInput_ = nullptr;
  GraphicsMaterial_Destroy(target.colorMaterial);
  GraphicsShader_Destroy(target.colorShader);
  target.colorMaterial = nullptr;
  target.colorShader = nullptr;
  target.colorAdjustment = false;
  target.colorRowR = {1, 0, 0, 0};
  target.colorRowG = {0, 1, 0, 0};
  target.colorRowB = {0, 0, 1, 0};
}

AVMediaError AVMediaRender::prepareOutputTargetColorAdjustmentTextureOnThread(
    GraphicsTexture** texture) {
  *texture = nullptr;
  GraphicsRenderer* renderer = rendererOnThread();
  if (renderer == nullptr) return 13;
  if (activeSourceKind_ == AVMediaRenderFrameSourceCorrectedTexture) {
    if (correctedTexture_ == nullptr) return 35;
    *texture = correctedTexture_;
    return kAVMediaErrorNone;
  }
  if (colorAdjustmentInput_ != nullptr) {
    *texture = colorAdjustmentInput_;
    return kAVMediaErrorNone;
  }
  if (resources_.videoTexture == nullptr || !validSize(activeSourceSize_)) return 35;
  if (const AVMediaError error = ensureFrameTransformResources()) return error;
  if (const AVMediaError error = ensureUploadTargetSize(activeSourceSize_)) return error;
  GraphicsTarget_Clear(uploadTarget_, 0.f, 0.f, 0.f, 1.f);
  const int begun = GraphicsRender_BeginDraw(renderer, uploadTarget_);
  if (AVMediaIsGraphicsDeviceLostResult(begun)) {
    host_->notifyGraphicsDeviceLostOnThread();
    return kAVMediaErrorNone;
  }
  if (begun == kGraphicsResultSkipped) return kAVMediaErrorNone;
  if (begun != 0) {
    LOG(ERROR) << "AVMediaRender output color adjustment input BeginDraw failed, result: "
               << begun;
    return AVMediaErrorFromGraphicsResult(begun, 32);
  }
  GraphicsObject_SetColorMatrix(transformObject_, colorSpace_.load());
  GraphicsObject_SetBehave(transformObject_, 0);
  GraphicsObject_SetTiling(transformObject_, 1.f, 1.f);
  GraphicsObject_SetOffset(transformObject_, 0.f, 0.f);
  GraphicsTarget_Rect(uploadTarget_, transformObject_, 0, 0, activeSourceSize_.width(),
                      activeSourceSize_.height(), kGraphicsRectFlags);
  AVMediaError error = kAVMediaErrorNone;
  const int drawn = GraphicsRender_Draw(renderer, &transformObject_, 1, resources_.videoTexture);
  if (drawn != 0) {
    LOG(ERROR) << "AVMediaRender output color adjustment input Draw failed, result: " << drawn;
    error = AVMediaErrorFromGraphicsResult(drawn, 33);
  }
  const int ended = GraphicsRender_EndDraw(renderer);
  if (ended != 0) {
    LOG(ERROR) << "AVMediaRender output color adjustment input EndDraw failed, result: "
               << ended;
    const AVMediaError endError = AVMediaErrorFromGraphicsResult(ended, 34);
    if (error == kAVMediaErrorNone || endError == kAVMediaErrorOutOfDeviceMemory) error = endError;
  }
  if (error != kAVMediaErrorNone) return error;
  if (const AVMediaError bindError = bindUploadTargetTexture(activeSourceSize_)) return bindError;
  colorAdjustmentInput_ = correctedTexture_;
  *texture = correctedTexture_;
  return kAVMediaErrorNone;
}
