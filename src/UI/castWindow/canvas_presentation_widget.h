#ifndef ZEPH_UI_CASTWINDOW_CANVAS_PRESENTATION_WIDGET_H
#define ZEPH_UI_CASTWINDOW_CANVAS_PRESENTATION_WIDGET_H

#include <QImage>
#include <QWidget>

#include <mutex>

#include "av/graphics/graphics_types.h"

// The picture area of a cast window: the render thread presents finished pictures into it and
// the GUI thread paints the newest one.
class CanvasPresentationWidget : public QWidget, public GraphicsPresentationSurface {
  Q_OBJECT

 public:
  explicit CanvasPresentationWidget(QWidget* parent = nullptr);

  // Render thread.
  void presentFrame(const std::uint8_t* bgra, int width, int height, int lineSize) override;
  // The newest picture presented, null before the first.
  QImage lastFrame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  mutable std::mutex mutex_;
  QImage frame_;  // guarded by mutex_
};

#endif  // ZEPH_UI_CASTWINDOW_CANVAS_PRESENTATION_WIDGET_H
