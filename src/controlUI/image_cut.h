// The avatar dialog's square picture editor: the user zooms (buttons, slider or wheel), pans
// by dragging and rotates in quarter turns; it writes exactly what it shows, padded to its
// own size.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "qtessella/QImageHelper.h"

class QImageBtn;
class QSlider;

class QImageCut : public QWidget {
  Q_OBJECT

 public:
  explicit QImageCut(QWidget *parent = nullptr);

  // Refuses unreadable pictures and pictures over 2000 pixels either way.
  bool setImage(const QString &path);
  bool setImage(const QPixmap &pixmap);
  // One zoom step without a repaint.
  void zoom(bool in);
  void zoomIn();
  void zoomOut();
  void rotateLeft(int degrees);
  void rotateRight(int degrees);
  // The picture as it would be written.
  QPixmap save() const;
  // An empty path writes into the program's temporary folder under the loaded file's name.
  // Returns the path written, or an empty text.
  QString saveTo(const QString &path);

  int zoomLevel() const { return level; }
  int angle() const { return rotation; }
  QRect cropWindow() const { return crop; }
  QPixmap shownPicture() const { return shown; }
  QSize scaledBox() const { return boxOf(level); }
  bool isDragging() const { return dragging != 0; }
  QImageBtn *zoomInButton() const { return zoomInBtn; }
  QImageBtn *zoomOutButton() const { return zoomOutBtn; }
  QSlider *zoomSlider() const { return slider; }

 signals:
  void signalZoomChanged(int value);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QSize boxOf(int zoomLevel) const;
  void rebuildShown();
  void setControlsVisible(bool visible);

  QPixmap source;
  QPixmap shown;
  QRect crop;
  int rotation = 0;
  int level = 0;
  int stepX = 0;
  int stepY = 0;
  int dragging = 0;
  QPoint lastPos;
  QImageHelper sliderBackground;
  QString imagePath;
  QImageBtn *zoomInBtn = nullptr;
  QImageBtn *zoomOutBtn = nullptr;
  QSlider *slider = nullptr;
};
