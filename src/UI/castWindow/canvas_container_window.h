#ifndef ZEPH_UI_CASTWINDOW_CANVAS_CONTAINER_WINDOW_H
#define ZEPH_UI_CASTWINDOW_CANVAS_CONTAINER_WINDOW_H

#include <QLabel>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

#include "av/graphics/graphics_types.h"

class CanvasPresentationWidget;

// The window that shows received casts: a title bar over a picture area that the render host
// presents into. A merge window holds several devices and shows the current one; a standalone
// window holds one. Closing the window (by the user or by close()) emits closed() once, which
// ends the devices' receivers.
class CanvasContainerWindow : public QWidget {
  Q_OBJECT

 public:
  CanvasContainerWindow(int titleSize, int shadowSize, bool visible, QWidget* parent = nullptr);
  ~CanvasContainerWindow() override;

  // Devices.
  void addMediaRender(const QString& deviceId);
  bool removeMediaRender(const QString& deviceId);
  bool containsDevice(const QString& deviceId) const;
  void closeMediaRender(const QString& deviceId);
  QString currentDeviceId() const { return currentDevice_; }
  void setCurrentDevice(const QString& deviceId);
  QStringList deviceIds() const { return devices_; }

  // Presentation.
  void setPresentationWindowVisible(bool visible);
  bool isPresentationWindowVisible() const { return presentationVisible_; }
  bool usesFillPresentationScaleMode() const { return fillScaleMode_; }
  void setFillPresentationScaleMode(bool fill);
  void setCornerProportionalResizeUseVideoAspect(bool use);
  bool cornerProportionalResizeUseVideoAspect() const { return useVideoAspect_; }
  QSize drawAreaSize() const;
  QSize renderSurfacePixelSize() const;
  QWidget* getClientWidget() const;
  QWidget* getRenderBaseParent() const;
  void showNativeCanvas();
  void setReciveFirstFrame();
  bool hasReceivedFirstFrame() const { return firstFrame_; }
  // The render host's key for this window and the surface it presents into.
  std::uint64_t presentationWindowId() const { return windowId_; }
  GraphicsSurface presentationSurface() const;
  CanvasPresentationWidget* presentationWidget() const { return canvas_; }

  // Placement.
  void moveCenter(const QRect& area);
  void setOriginalOffset(int offset) { originalOffset_ = offset; }
  int originalOffset() const { return originalOffset_; }
  bool isTopmastWindow() const { return topmost_; }
  int getUserHabit() const { return 0; }
  int titleSize() const { return titleSize_; }
  int shadowSize() const { return shadowSize_; }

  // Bulk closes of the media manager.
  void closeWindowForLogout();
  void closeScreenWallTemporaryWindows(const QSet<QString>& deviceIds);

 signals:
  void closed();
  void signalRenderHostResize(QSize size);
  void cornerProportionalResizeUseVideoAspectChanged(bool use);
  void signalWindowModeChanged();
  void signalSwitchDeviceChanged(const QString& deviceId);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void requestDeviceClose(const QString& deviceId);
  void updateTitle();

  const int titleSize_;
  const int shadowSize_;
  const std::uint64_t windowId_;
  int originalOffset_ = 0;
  QStringList devices_;
  QString currentDevice_;
  bool presentationVisible_ = false;
  bool fillScaleMode_ = false;
  bool useVideoAspect_ = true;
  bool nativeCanvasShown_ = false;
  bool firstFrame_ = false;
  bool topmost_ = false;
  bool closedEmitted_ = false;
  QLabel* title_ = nullptr;
  QLabel* loading_ = nullptr;
  CanvasPresentationWidget* canvas_ = nullptr;
};

#endif  // ZEPH_UI_CASTWINDOW_CANVAS_CONTAINER_WINDOW_H
