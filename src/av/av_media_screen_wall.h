#ifndef ZEPH_AV_AV_MEDIA_SCREEN_WALL_H
#define ZEPH_AV_AV_MEDIA_SCREEN_WALL_H

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "av/av_media_error.h"
#include "av/av_media_task.h"
#include "av/graphics/graphics_types.h"

class AVMediaRenderHost;

// One cell of the wall: a device's picture in a rect of the wall's target (inclusive
// corners). Only cells with a device id and a valid rect count.
struct AVMediaScreenWallRenderTarget {
  int slot = 0;
  QString deviceID;
  QRect rect;
};

// Several devices drawn into one window on the shared render host: on every host frame the
// wall clears its target, and draws into each cell a black backing, the device's current
// picture fitted with its aspect kept, and its watermark. It tells, per device, where the
// picture really lies, and reports one error per opening (out of device memory once more).
class AVMediaScreenWall : public QObject {
  Q_OBJECT

 public:
  // Takes a reference on `host` (may be null) and draws into `surface` (may be null).
  AVMediaScreenWall(AVMediaRenderHost* host, GraphicsPresentationSurface* surface);
  ~AVMediaScreenWall() override;

  void open();
  void close();
  void resize(int width, int height);
  void setClearColor(const QColor& color);
  void setRenderTargets(const QList<AVMediaScreenWallRenderTarget>& targets,
                        const QRect& clipRect, int frameRateLimit);
  QRect validRenderRect(const QString& deviceID) const;
  QObject* host() const;

  // The cell fit rule: the content fitted into the cell, centred, each side at least 1.
  static QRect fitInCell(const QRect& cell, const QSize& content);

 signals:
  void drawFrameRequested();
  void errorOccurred(int error);
  void closeRequestedOnSuppressedError();
  void validRenderRectChanged(const QString& deviceID, const QRect& rect);

 public slots:
  void onRenderTask(QString name, int type, AVMediaTaskPtr task);
  void draw();
  void submit(int result);

 private:
  struct Objects {
    GraphicsObject* background = nullptr;
    GraphicsObject* picture = nullptr;
    GraphicsObject* waterMask = nullptr;
  };

  void renderBegin();
  void renderEnd();
  void releaseOnThisThread();
  void updateValidRenderRect(const QString& deviceID, const QRect& rect);
  void syncValidRenderRects(const QList<AVMediaScreenWallRenderTarget>& cells);
  void clearValidRenderRects();
  AVMediaError syncRenderObjects(const QList<AVMediaScreenWallRenderTarget>& cells);
  AVMediaError ensureBlackTexture();
  AVMediaError ensureRenderTarget();
  void destroyRenderObjects();
  void onGraphicsDeviceLost();
  void onGraphicsOutOfDeviceMemory();
  void reportError(AVMediaError code);
  static bool counts(const AVMediaScreenWallRenderTarget& cell);

  AVMediaRenderHost* const host_;
  GraphicsSurface surface_;
  const bool hasSurface_;
  GraphicsTarget* target_ = nullptr;  // render thread
  QSize targetSize_{-1, -1};          // render thread
  mutable std::mutex sizeMutex_;
  QSize requestedSize_{-1, -1};  // guarded by sizeMutex_
  mutable std::mutex targetsMutex_;
  QList<AVMediaScreenWallRenderTarget> renderTargets_;  // guarded by targetsMutex_
  QRect clipRect_;                                      // guarded by targetsMutex_
  int frameRateLimit_ = 0;                              // guarded by targetsMutex_
  std::map<int, Objects> renderObjects_;                // render thread
  mutable std::mutex validRectsMutex_;
  QMap<QString, QRect> validRenderRects_;  // guarded by validRectsMutex_
  GraphicsTexture* blackTexture_ = nullptr;  // render thread
  bool blackTextureUploaded_ = false;
  bool blackTextureDirty_ = true;
  std::atomic<QRgb> clearColor_{0xFF000000};
  std::atomic<bool> redrawForced_{true};
  std::atomic<bool> open_{false};
  std::atomic<int> lastError_{0};
  std::int64_t nextFrameDeadline_ = 0;  // render thread
};

#endif  // ZEPH_AV_AV_MEDIA_SCREEN_WALL_H
