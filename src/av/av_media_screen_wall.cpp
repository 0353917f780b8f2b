#include "av/av_media_screen_wall.h"

#include <algorithm>
#include <chrono>

#include "av/av_media_frame_geometry.h"
#include "av/av_media_graphics_result.h"
#include "av/av_media_render_host.h"
#include "av/av_media_watermask.h"
#include "av/graphics/graphics_api.h"
#include "base/log_msg.h"

namespace {

const QString kRenderTaskName = QStringLiteral("##screenwall##");
constexpr int kWallTargetKind = 0;
constexpr AVMediaError kHostUnavailable = 109;
constexpr AVMediaError kNoSurface = 110;
constexpr AVMediaError kBadSize = 111;
constexpr AVMediaError kTargetCreate = 112;
constexpr AVMediaError kTargetResize = 113;
constexpr AVMediaError kBlackCreate = 114;
constexpr AVMediaError kBlackUpload = 115;
constexpr AVMediaError kObjectCreate = 116;
constexpr AVMediaError kBegin = 117;
constexpr AVMediaError kClip = 118;
constexpr AVMediaError kDraw = 119;
constexpr AVMediaError kEnd = 120;
constexpr AVMediaError kSubmit = 123;
constexpr int kSubmitUploadFailed = 2;
constexpr int kDefaultColorMatrix = 3;

// First error wins, except that out of device memory overrides.
void merge(AVMediaError* accumulated, int result, AVMediaError fallback) {
  const AVMediaError e = AVMediaErrorFromGraphicsResult(result, fallback);
  if (e != kAVMediaErrorNone &&
      (e == kAVMediaErrorOutOfDeviceMemory || *accumulated == kAVMediaErrorNone)) {
    *accumulated = e;
  }
}

std::int64_t monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int placeAndDraw(GraphicsRenderer* renderer, GraphicsTarget* target, GraphicsObject* object,
                 const QRect& rect, GraphicsTexture* texture) {
  GraphicsTarget_Rect(target, object, rect.x(), rect.y(), rect.width(), rect.height(),
                      kGraphicsRectFlags);
  return GraphicsRender_Draw(renderer, &object, 1, texture);
}

}  // namespace

AVMediaScreenWall::AVMediaScreenWall(AVMediaRenderHost* host,
                                     GraphicsPresentationSurface* surface)
    : host_(host), hasSurface_(surface != nullptr) {
  surface_.layer = surface;
  if (host_ == nullptr) return;
  host_->addRef();
  connect(host_, &AVMediaRenderHost::compose, this, &AVMediaScreenWall::draw,
          Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::submit, this, &AVMediaScreenWall::submit,
          Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::graphicsDeviceLost, this,
          &AVMediaScreenWall::onGraphicsDeviceLost, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::graphicsOutOfDeviceMemory, this,
          &AVMediaScreenWall::onGraphicsOutOfDeviceMemory, Qt::DirectConnection);
  connect(host_, &AVMediaRenderHost::renderTask, this, &AVMediaScreenWall::onRenderTask,
          Qt::DirectConnection);
  connect(this, &AVMediaScreenWall::drawFrameRequested, host_,
          &AVMediaRenderHost::requestForcedDrawFrame, Qt::DirectConnection);
}

AVMediaScreenWall::~AVMediaScreenWall() {
  close();
  if (host_ != nullptr) {
    disconnect(host_, nullptr, this, nullptr);
    host_->releaseRef();
  }
}

QObject* AVMediaScreenWall::host() const { return host_; }

bool AVMediaScreenWall::counts(const AVMediaScreenWallRenderTarget& cell) {
  return !cell.deviceID.isEmpty() && cell.rect.isValid();
}

void AVMediaScreenWall::open() {
  if (open_.load()) return;
  if (host_ != nullptr) {
    host_->sendRenderTask(kRenderTaskName, 1);
  } else {
    renderBegin();
  }
}

void AVMediaScreenWall::close() {
  if (host_ != nullptr && host_->isAbandoned()) {
    open_.store(false);
    return;  // the render thread is presumed hung: no GPU object is touched
  }
  if (open_.load() && host_ != nullptr && host_->isRunning() &&
      host_->sendRenderTask(kRenderTaskName, 2)) {
    return;
  }
  open_.store(false);
  redrawForced_.store(true);
  nextFrameDeadline_ = 0;
  if (host_ != nullptr) host_->setScreenWallFrameRateLimit(0);
  releaseOnThisThread();
}

void AVMediaScreenWall::resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  bool changed = false;
  {
    std::lock_guard lock(sizeMutex_);
    if (requestedSize_ != QSize(width, height)) {
      requestedSize_ = QSize(width, height);
      changed = true;
    }
  }
  if (!changed) return;
  redrawForced_.store(true);
  if (open_.load() && host_ != nullptr) emit drawFrameRequested();
}

void AVMediaScreenWall::setClearColor(const QColor& color) {
  if (!color.isValid()) return;
  clearColor_.store(color.rgba());
  redrawForced_.store(true);
  if (host_ != nullptr) emit drawFrameRequested();
}

void AVMediaScreenWall::setRenderTargets(const QList<AVMediaScreenWallRenderTarget>& targets,
                                         const QRect& clipRect, int frameRateLimit) {
  QMap<QString, QRect> oldCells;
  QMap<QString, QRect> newCells;
  int previousLimit = 0;
  int limit = std::max(0, frameRateLimit);
  {
    std::lock_guard lock(targetsMutex_);
    for (const auto& cell : renderTargets_) {
      if (counts(cell)) oldCells.insert(cell.deviceID, cell.rect);
    }
    for (const auto& cell : targets) {
      if (counts(cell)) newCells.insert(cell.deviceID, cell.rect);
    }
    renderTargets_ = targets;
    clipRect_ = clipRect;
    previousLimit = frameRateLimit_;
    frameRateLimit_ = limit;
  }
  for (auto it = oldCells.cbegin(); it != oldCells.cend(); ++it) {
    if (!newCells.contains(it.key()) || newCells.value(it.key()) != it.value()) {
      updateValidRenderRect(it.key(), QRect());
    }
  }
  redrawForced_.store(true);
  if (host_ == nullptr) return;
  if (open_.load() && limit != previousLimit) host_->setScreenWallFrameRateLimit(limit);
  emit drawFrameRequested();
}

QRect AVMediaScreenWall::validRenderRect(const QString& deviceID) const {
  if (deviceID.isEmpty()) return QRect();
  std::lock_guard lock(validRectsMutex_);
  return validRenderRects_.value(deviceID);
}

void AVMediaScreenWall::updateValidRenderRect(const QString& deviceID, const QRect& rect) {
  if (deviceID.isEmpty()) return;
  bool notify = false;
  {
    std::lock_guard lock(validRectsMutex_);
    if (rect.isValid()) {
      const auto found = validRenderRects_.constFind(deviceID);
      if (found == validRenderRects_.cend() || *found != rect) {
        validRenderRects_.insert(deviceID, rect);
        notify = true;
      }
    } else {
      notify = validRenderRects_.remove(deviceID) > 0;
    }
  }
  if (notify) emit validRenderRectChanged(deviceID, rect);
}

void AVMediaScreenWall::syncValidRenderRects(const QList<AVMediaScreenWallRenderTarget>& cells) {
  QStringList removed;
  {
    std::lock_guard lock(validRectsMutex_);
    for (auto it = validRenderRects_.begin(); it != validRenderRects_.end();) {
      const bool shown = std::any_of(cells.begin(), cells.end(), [&](const auto& cell) {
        return counts(cell) && cell.deviceID == it.key();
      });
      if (shown) {
        ++it;
      } else {
        removed.append(it.key());
        it = validRenderRects_.erase(it);
      }
    }
  }
  for (const QString& id : removed) emit validRenderRectChanged(id, QRect());
}

void AVMediaScreenWall::clearValidRenderRects() {
  QStringList removed;
  {
    std::lock_guard lock(validRectsMutex_);
    removed = validRenderRects_.keys();
    validRenderRects_.clear();
  }
  for (const QString& id : removed) emit validRenderRectChanged(id, QRect());
}

AVMediaError AVMediaScreenWall::syncRenderObjects(
    const QList<AVMediaScreenWallRenderTarget>& cells) {
  AVMediaError error = kAVMediaErrorNone;
  for (const auto& cell : cells) {
    if (!counts(cell) || renderObjects_.count(cell.slot) != 0) continue;
    Objects made;
    int results[3] = {
        GraphicsObject_Create("av_media_screen_wall_background", &made.background),
        GraphicsObject_Create("av_media_screen_wall", &made.picture),
        GraphicsObject_Create("av_media_screen_wall_water_mask", &made.waterMask),
    };
    GraphicsObject* objects[3] = {made.background, made.picture, made.waterMask};
    for (int i = 0; i < 3; ++i) {
      if (results[i] == 0 && objects[i] == nullptr) results[i] = -1;
    }
    if (made.background != nullptr && made.picture != nullptr && made.waterMask != nullptr) {
      GraphicsObject_SetColorMatrix(made.background, kDefaultColorMatrix);
      GraphicsObject_SetBehave(made.waterMask, 0);
      renderObjects_[cell.slot] = made;
      continue;
    }
    GraphicsObject_Destroy(objects, 3);
    for (int result : results) merge(&error, result, kObjectCreate);
    LOG(ERROR) << "AVMediaScreenWall render object creation failed, backgroundResult: "
               << results[0] << ", objectResult: " << results[1]
               << ", waterMaskResult: " << results[2];
  }
  for (auto it = renderObjects_.begin(); it != renderObjects_.end();) {
    const int slot = it->first;
    const bool used = std::any_of(cells.begin(), cells.end(), [&](const auto& cell) {
      return counts(cell) && cell.slot == slot;
    });
    if (used) {
      ++it;
      continue;
    }
    GraphicsObject* objects[3] = {it->second.background, it->second.picture,
                                  it->second.waterMask};
    GraphicsObject_Destroy(objects, 3);
    it = renderObjects_.erase(it);
  }
  return error;
}

AVMediaError AVMediaScreenWall::ensureBlackTexture() {
  if (blackTexture_ != nullptr && !blackTextureDirty_) return kAVMediaErrorNone;
  GraphicsRenderer* renderer = host_ != nullptr ? host_->getRenderer() : nullptr;
  if (renderer == nullptr) return kHostUnavailable;
  if (blackTexture_ == nullptr) {
    GraphicsTextureDesc desc;
    desc.renderer = renderer;
    desc.values[0] = desc.values[1] = desc.values[2] = desc.values[3] = 1;
    const int result = GraphicsTexture_Create(&desc, &blackTexture_);
    if (result != 0) return AVMediaErrorFromGraphicsResult(result, kBlackCreate);
    if (blackTexture_ == nullptr) return kBlackCreate;
  }
  const std::uint32_t black = 0xFF000000;
  const int lineSizes[8] = {4};
  void* planes[8] = {const_cast<std::uint32_t*>(&black)};
  const int result =
      GraphicsTexture_Update(blackTexture_, 1, 1, kGraphicsFormatBgra, lineSizes, planes, nullptr);
  if (result != 0) {
    blackTextureDirty_ = true;
    GraphicsTexture_Destroy(blackTexture_);
    blackTexture_ = nullptr;
    return AVMediaErrorFromGraphicsResult(result, kBlackUpload);
  }
  blackTextureUploaded_ = true;
  blackTextureDirty_ = false;
  return kAVMediaErrorNone;
}

AVMediaError AVMediaScreenWall::ensureRenderTarget() {
  if (host_ == nullptr) return kHostUnavailable;
  if (!hasSurface_) return kNoSurface;
  QSize requested;
  {
    std::lock_guard lock(sizeMutex_);
    requested = requestedSize_;
  }
  if (requested.width() < 1 || requested.height() < 1) return kBadSize;
  if (target_ == nullptr) {
    int result = 0;
    target_ = host_->createTargetOnThread(&surface_, kWallTargetKind, &result);
    if (target_ == nullptr) return AVMediaErrorFromGraphicsResult(result, kTargetCreate);
  }
  if (requested != targetSize_) {
    const int result = GraphicsTarget_Resize(target_, requested.width(), requested.height());
    if (result != 0) {
      LOG(ERROR) << "AVMediaScreenWall target resize failed, result: " << result
                 << ", size: " << requested.width() << "x" << requested.height();
      return AVMediaErrorFromGraphicsResult(result, kTargetResize);
    }
    GraphicsTarget_SetOrthographic(target_, requested.height() / 2.0, 0.1, 100);
    GraphicsTarget_SetCameraPosition(target_, 0, 0, -6);
    targetSize_ = requested;
  }
  return kAVMediaErrorNone;
}

QRect AVMediaScreenWall::fitInCell(const QRect& cell, const QSize& content) {
  const int w = content.width();
  const int h = content.height();
  if (!cell.isValid() || w < 1 || h < 1) return cell;
  const int cw = cell.width();
  const int ch = cell.height();
  const double scale = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
  const int drawnW = std::max(1, AVMediaRoundHalfAway(scale * w));
  const int drawnH = std::max(1, AVMediaRoundHalfAway(scale * h));
  return QRect(cell.left() + (cw - drawnW) / 2, cell.top() + (ch - drawnH) / 2, drawnW, drawnH);
}

void AVMediaScreenWall::draw() {
  if (!open_.load() || lastError_.load() == kAVMediaErrorOutOfDeviceMemory) return;
  const AVMediaError targetError = ensureRenderTarget();
  if (targetError == kBadSize) return;
  if (targetError != kAVMediaErrorNone) {
    reportError(targetError);
    return;
  }
  GraphicsRenderer* renderer = host_->getRenderer();
  if (renderer == nullptr) {
    reportError(kHostUnavailable);
    return;
  }
  QList<AVMediaScreenWallRenderTarget> cells;
  QRect clipRect;
  int limit = 0;
  {
    std::lock_guard lock(targetsMutex_);
    cells = renderTargets_;
    clipRect = clipRect_;
    limit = frameRateLimit_;
  }
  const std::int64_t now = monotonicNs();
  const bool forced = redrawForced_.exchange(false);
  if (limit < 1 || host_->isDrawFrameRateLimited()) {
    nextFrameDeadline_ = 0;
  } else {
    const std::int64_t interval = 1000000000LL / limit;
    if (forced) {
      nextFrameDeadline_ = now + interval;
    } else if (nextFrameDeadline_ != 0 && nextFrameDeadline_ > now) {
      return;
    } else if (nextFrameDeadline_ == 0) {
      nextFrameDeadline_ = now + interval;
    } else {
      nextFrameDeadline_ += interval;
      if (now >= nextFrameDeadline_) nextFrameDeadline_ = now + interval;
    }
  }
  syncValidRenderRects(cells);
  AVMediaError error = syncRenderObjects(cells);
  const AVMediaError blackError = ensureBlackTexture();
  if (blackError != kAVMediaErrorNone &&
      (blackError == kAVMediaErrorOutOfDeviceMemory || error == kAVMediaErrorNone)) {
    error = blackError;
  }
  if (error == kAVMediaErrorOutOfDeviceMemory) {
    reportError(error);
    return;
  }
  const QColor clear = QColor::fromRgba(clearColor_.load());
  GraphicsTarget_Clear(target_, static_cast<float>(clear.redF()), static_cast<float>(clear.greenF()),
                       static_cast<float>(clear.blueF()), 1.f);
  const int begun = GraphicsRender_BeginDraw(renderer, target_);
  if (AVMediaIsGraphicsDeviceLostResult(begun)) {
    host_->notifyGraphicsDeviceLostOnThread();
    return;
  }
  if (begun == kGraphicsResultSkipped) return;
  if (begun != 0) {
    LOG(ERROR) << "AVMediaScreenWall BeginDraw failed, result: " << begun;
    reportError(AVMediaErrorFromGraphicsResult(begun, kBegin));
    return;
  }
  const QRect clip = clipRect.intersected(QRect(0, 0, targetSize_.width(), targetSize_.height()));
  auto end = [&] {
    const int ended = GraphicsRender_EndDraw(renderer);
    if (ended != 0) {
      LOG(ERROR) << "AVMediaScreenWall EndDraw failed, result: " << ended;
      merge(&error, ended, kEnd);
    }
  };
  if (!cells.isEmpty() && clip.isEmpty()) {
    end();
    reportError(error);
    return;
  }
  const bool clipped = !clip.isEmpty();
  if (clipped) {
    const int pushed = GraphicsTarget_PushClipRect(target_, clip.x(), clip.y(), clip.width(),
                                                   clip.height());
    if (pushed != 0) {
      merge(&error, pushed, kClip);
      end();
      reportError(error);
      return;
    }
  }
  for (const auto& cell : cells) {
    if (!counts(cell)) continue;
    const auto found = renderObjects_.find(cell.slot);
    if (found == renderObjects_.end() || found->second.picture == nullptr) continue;
    const Objects& objects = found->second;
    if (blackError == kAVMediaErrorNone && objects.background != nullptr) {
      merge(&error, placeAndDraw(renderer, target_, objects.background, cell.rect, blackTexture_),
            kDraw);
    }
    AVMediaRenderHostSource source;
    if (!host_->renderSourceOnThread(cell.deviceID, &source)) continue;
    const QRect fitted = fitInCell(cell.rect, source.contentSize);
    if (fitted.isValid()) {
      updateValidRenderRect(cell.deviceID, fitted);
      GraphicsObject_SetColorMatrix(objects.picture, source.colorSpace);
      GraphicsObject_SetBehave(objects.picture, source.graphicsBehave);
      merge(&error, placeAndDraw(renderer, target_, objects.picture, fitted, source.videoTexture),
            kDraw);
    }
    if (source.waterMask.enabled && source.waterMaskTexture != nullptr &&
        objects.waterMask != nullptr) {
      AVMediaWaterMask relative = source.waterMask;
      relative.fixedSize = 0;
      const QRect mapped = AVMediaWatermaskUtils::mapRect(relative, fitted);
      if (mapped.isValid()) {
        GraphicsObject_SetBehave(objects.waterMask, 0);
        GraphicsObject_SetMixColor(objects.waterMask, 1.f, 1.f, 1.f, relative.opacity);
        merge(&error,
              placeAndDraw(renderer, target_, objects.waterMask, mapped, source.waterMaskTexture),
              kDraw);
      }
    }
  }
  if (clipped) merge(&error, GraphicsTarget_PopClipRect(target_), kClip);
  end();
  reportError(error);
}

void AVMediaScreenWall::submit(int result) {
  const bool uploaded = blackTextureUploaded_;
  blackTextureUploaded_ = false;
  if (!open_.load()) return;
  if (result == 0 || AVMediaIsGraphicsDeviceLostResult(result)) return;
  if (AVMediaIsGraphicsOutOfDeviceMemoryResult(result)) {
    reportError(kAVMediaErrorOutOfDeviceMemory);
  } else if (result == kSubmitUploadFailed) {
    if (uploaded) {
      blackTextureDirty_ = true;
      GraphicsTexture_Destroy(blackTexture_);
      blackTexture_ = nullptr;
      reportError(kBlackUpload);
    }
  } else {
    reportError(AVMediaErrorFromGraphicsResult(result, kSubmit));
  }
}

void AVMediaScreenWall::onGraphicsDeviceLost() {
  blackTextureDirty_ = true;
  redrawForced_.store(true);
  if (open_.load()) emit drawFrameRequested();
}

void AVMediaScreenWall::onGraphicsOutOfDeviceMemory() {
  if (open_.load()) reportError(kAVMediaErrorOutOfDeviceMemory);
}

void AVMediaScreenWall::reportError(AVMediaError code) {
  if (code == kAVMediaErrorNone) return;
  if (code == kAVMediaErrorOutOfDeviceMemory) {
    if (lastError_.exchange(code) == kAVMediaErrorOutOfDeviceMemory) return;
  } else {
    int expected = kAVMediaErrorNone;
    if (!lastError_.compare_exchange_strong(expected, code)) return;
  }
  LOG(ERROR) << "AVMediaScreenWall error: " << avErrorString(code).toStdString() << " (" << code
             << ")";
  if (code == kAVMediaErrorOutOfDeviceMemory && host_ != nullptr &&
      !host_->tryMarkGraphicsOutOfDeviceMemoryErrorReported()) {
    emit closeRequestedOnSuppressedError();
    return;
  }
  emit errorOccurred(code);
}

void AVMediaScreenWall::onRenderTask(QString name, int type, AVMediaTaskPtr) {
  if (name != kRenderTaskName) return;
  if (type == 1) renderBegin();
  if (type == 2) renderEnd();
}

void AVMediaScreenWall::renderBegin() {
  lastError_.store(kAVMediaErrorNone);
  open_.store(true);
  redrawForced_.store(true);
  nextFrameDeadline_ = 0;
  int limit = 0;
  {
    std::lock_guard lock(targetsMutex_);
    limit = frameRateLimit_;
  }
  if (host_ != nullptr) host_->setScreenWallFrameRateLimit(limit);
  const AVMediaError error = ensureRenderTarget();
  if (error != kBadSize) reportError(error);
  if (host_ != nullptr) emit drawFrameRequested();
}

void AVMediaScreenWall::renderEnd() {
  open_.store(false);
  redrawForced_.store(true);
  nextFrameDeadline_ = 0;
  if (host_ != nullptr) host_->setScreenWallFrameRateLimit(0);
  releaseOnThisThread();
}

void AVMediaScreenWall::destroyRenderObjects() {
  for (auto& [slot, objects] : renderObjects_) {
    GraphicsObject* list[3] = {objects.background, objects.picture, objects.waterMask};
    GraphicsObject_Destroy(list, 3);
  }
  renderObjects_.clear();
}

void AVMediaScreenWall::releaseOnThisThread() {
  clearValidRenderRects();
  destroyRenderObjects();  // objects hold no device memory
  if (host_ != nullptr && !host_->isWorkerThread()) {
    // Off the render thread (its thread stopped, or is stopping and takes the device with
    // it) the device's handles are only forgotten: no other thread may touch the device.
    blackTexture_ = nullptr;
    blackTextureDirty_ = true;
    target_ = nullptr;
    targetSize_ = QSize(-1, -1);
    return;
  }
  GraphicsTexture_Destroy(blackTexture_);
  blackTexture_ = nullptr;
  blackTextureDirty_ = true;
  GraphicsTarget_Destroy(target_);
  target_ = nullptr;
  targetSize_ = QSize(-1, -1);
}
