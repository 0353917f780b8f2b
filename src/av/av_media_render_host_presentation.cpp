// The host's presentation windows: one target per registered window, drawn with the scene of
// the device the window shows.

#include "av/av_media_render.h"
#include "av/av_media_render_host.h"
#include "av/graphics/graphics_api.h"

namespace {

constexpr int kPresentationTargetKind = 0;

std::shared_ptr<AVMediaRenderHostPresentationTask> presentationTask(int type,
                                                                    std::uint64_t windowId) {
  auto task = std::make_shared<AVMediaRenderHostPresentationTask>(type);
  task->windowId = windowId;
  return task;
}

}  // namespace

bool AVMediaRenderHost::registerPresentationWindow(std::uint64_t windowId,
                                                   const GraphicsSurface& surface,
                                                   const QSize& size, bool visible,
                                                   AVMediaSceneScaleMode mode) {
  if (windowId == 0) return false;
  auto task = presentationTask(AVMediaRenderHostTaskRegisterPresentation, windowId);
  task->surface = surface;
  task->hasSurface = surface.layer != nullptr;
  task->size = size;
  task->visible = visible;
  task->scaleMode = mode;
  return sendTask(task);
}

bool AVMediaRenderHost::unregisterPresentationWindow(std::uint64_t windowId) {
  if (windowId == 0) return false;
  return sendTask(presentationTask(AVMediaRenderHostTaskUnregisterPresentation, windowId));
}

bool AVMediaRenderHost::setPresentationWindowVisible(std::uint64_t windowId, bool visible,
                                                     const QSize& size) {
  if (windowId == 0) return false;
  auto task = presentationTask(AVMediaRenderHostTaskPresentationVisible, windowId);
  task->visible = visible;
  task->size = size;
  if (!postTask(task)) return false;
  return postDrawFrame();
}

bool AVMediaRenderHost::postPresentationTask(
    std::uint64_t windowId, const std::shared_ptr<AVMediaRenderHostPresentationTask>& task) {
  if (windowId == 0 || !postTask(task)) return false;
  return postDrawFrame();
}

bool AVMediaRenderHost::postPresentationResize(std::uint64_t windowId, const QSize& size) {
  if (size.width() < 1 || size.height() < 1) return false;
  auto task = presentationTask(AVMediaRenderHostTaskPresentationResize, windowId);
  task->size = size;
  return postPresentationTask(windowId, task);
}

bool AVMediaRenderHost::postPresentationActiveDevice(std::uint64_t windowId,
                                                     const QString& deviceId) {
  if (deviceId.isEmpty()) return false;
  auto task = presentationTask(AVMediaRenderHostTaskPresentationActiveDevice, windowId);
  task->deviceId = deviceId;
  return postPresentationTask(windowId, task);
}

bool AVMediaRenderHost::postPresentationScaleMode(std::uint64_t windowId,
                                                  AVMediaSceneScaleMode mode) {
  auto task = presentationTask(AVMediaRenderHostTaskPresentationScaleMode, windowId);
  task->scaleMode = mode;
  return postPresentationTask(windowId, task);
}

void AVMediaRenderHost::handlePresentationTaskOnThread(AVMediaRenderHostPresentationTask& task) {
  if (task.type() == AVMediaRenderHostTaskRegisterPresentation) {
    auto [entry, added] = presentations_.try_emplace(task.windowId);
    AVMediaRenderHostPresentationTarget& target = entry->second;
    if (added) {
      target.surface = task.surface;
      target.hasSurface = task.hasSurface;
      target.requestedSize = task.size;
      target.visible = task.visible;
      target.scaleMode = task.scaleMode;
      target.needsRecreate = task.visible;
    } else {
      ++target.registrationCount;
    }
    task.registered = added;
    updateDrawFrameRateLimitOnThread();
    return;
  }
  const auto found = presentations_.find(task.windowId);
  if (found == presentations_.end()) return;
  AVMediaRenderHostPresentationTarget& target = found->second;
  switch (task.type()) {
    case AVMediaRenderHostTaskUnregisterPresentation:
      if (--target.registrationCount <= 0) {
        releasePresentationTargetOnThread(target);
        presentations_.erase(found);
        task.unregistered = true;
        updateDrawFrameRateLimitOnThread();
      }
      break;
    case AVMediaRenderHostTaskPresentationResize:
      target.requestedSize = task.size;
      break;
    case AVMediaRenderHostTaskPresentationActiveDevice:
      target.activeDevice = task.deviceId;
      break;
    case AVMediaRenderHostTaskPresentationVisible:
      if (task.size.isValid()) target.requestedSize = task.size;
      if (task.visible && !target.visible) target.needsRecreate = true;
      target.visible = task.visible;
      updateDrawFrameRateLimitOnThread();
      break;
    case AVMediaRenderHostTaskPresentationScaleMode:
      target.scaleMode = task.scaleMode;
      break;
    default:
      break;
  }
}

AVMediaRender* AVMediaRenderHost::presentedRenderOnThread(
    const AVMediaRenderHostPresentationTarget& target) const {
  if (!target.activeDevice.isEmpty()) {
    const auto found = renders_.find(target.activeDevice);
    return found != renders_.end() ? found->second : nullptr;
  }
  return renders_.size() == 1 ? renders_.begin()->second : nullptr;
}

void AVMediaRenderHost::presentOnThread() {
  for (auto& [id, presentation] : presentations_) {
    if (presentation.visible) drawPresentationTargetOnThread(presentation);
  }
}

void AVMediaRenderHost::drawPresentationTargetOnThread(
    AVMediaRenderHostPresentationTarget& presentation) {
  const QSize size = presentation.requestedSize;
  if (size.width() < 1 || size.height() < 1) return;
  if (presentation.needsRecreate) {
    releasePresentationTargetOnThread(presentation);
    presentation.needsRecreate = false;
  }
  if (presentation.target == nullptr) {
    int result = 0;
    presentation.target = createTargetOnThread(
        presentation.hasSurface ? &presentation.surface : nullptr, kPresentationTargetKind,
        &result);
    if (presentation.target == nullptr) {
      handleGraphicsOperationResultOnThread(result, "presentation target create/resize");
      return;
    }
  }
  if (presentation.appliedSize != size) {
    const int resized = GraphicsTarget_Resize(presentation.target, size.width(), size.height());
    if (resized != 0) {
      handleGraphicsOperationResultOnThread(resized, "presentation target create/resize");
      return;
    }
    GraphicsTarget_SetOrthographic(presentation.target, size.height() / 2.0, 0.1, 100);
    GraphicsTarget_SetCameraPosition(presentation.target, 0, 0, -6);
    presentation.appliedSize = size;
  }
  AVMediaRender* render = presentedRenderOnThread(presentation);
  AVMediaScene* scene = render != nullptr ? &render->presentScene() : nullptr;
  if (scene != nullptr) {
    scene->setActive(false);
    scene->clearTextureObjects();
    const AVMediaRenderTargetResources& resources = render->renderTargetResources();
    if (resources.videoTexture != nullptr) {
      scene->setRenderTarget(presentation.target);
      if (scene->scaleMode() != presentation.scaleMode) scene->setScaleMode(presentation.scaleMode);
      scene->setAvailableSize(size);
      scene->setDrawRect(scene->drawRect());
      scene->setRenderTargetResources(&resources);
      scene->setActive(!scene->textureObjects().isEmpty());
    }
  }
  GraphicsTarget_Clear(presentation.target, 0.f, 0.f, 0.f, 1.f);
  const int begun = GraphicsRender_BeginDraw(renderer_, presentation.target);
  if (begun != 0) {
    handleGraphicsOperationResultOnThread(begun, "presentation BeginDraw");
    return;
  }
  if (scene != nullptr && scene->isActive()) {
    const AVMediaRenderTargetResources& resources = render->renderTargetResources();
    const auto& objects = scene->textureObjects();
    auto drawTexture = [&](void* texture) {
      const QList<void*> list = objects.value(texture);
      for (void* object : list) {
        auto* graphicsObject = static_cast<GraphicsObject*>(object);
        const int drawn = GraphicsRender_Draw(renderer_, &graphicsObject, 1,
                                              static_cast<GraphicsTexture*>(texture));
        handleGraphicsOperationResultOnThread(drawn, "presentation Draw");
      }
    };
    drawTexture(resources.videoTexture);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
      if (it.key() != resources.videoTexture && it.key() != resources.waterMaskTexture) {
        drawTexture(it.key());
      }
    }
    if (resources.waterMaskTexture != nullptr) drawTexture(resources.waterMaskTexture);
  }
  handleGraphicsOperationResultOnThread(GraphicsRender_EndDraw(renderer_), "presentation EndDraw");
}

void AVMediaRenderHost::releasePresentationTargetOnThread(
    AVMediaRenderHostPresentationTarget& presentation) {
  for (auto& [id, render] : renders_) {
    if (render != nullptr && render->presentScene().renderTarget() == presentation.target) {
      render->presentScene().setRenderTarget(nullptr);
    }
  }
  GraphicsTarget_Destroy(presentation.target);
  presentation.target = nullptr;
  presentation.appliedSize = QSize(-1, -1);
}
