// A translucent rectangle with eight square handles that the user drags and resizes over a
// picture to choose an area of it, kept inside a limit rectangle of its parent.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QCustomRectWidget : public QWidget {
  Q_OBJECT

 public:
  enum ControlType {
    ControlNone = 0,
    ControlTopLeft = 1,
    ControlTop = 2,
    ControlTopRight = 3,
    ControlRight = 4,
    ControlBottomRight = 5,
    ControlBottom = 6,
    ControlBottomLeft = 7,
    ControlLeft = 8,
    ControlMove = 9,
  };

  QCustomRectWidget(QRect limitRect, QWidget *parent);

  void setBorderColor(QColor color) { borderColor = color; }
  void setBackgroundColor(QColor color) { backgroundColor = color; }
  void setShowRectSize(bool show, QSize sourceSize);
  void setPreserveSelection(bool preserve) { preserveSelection = preserve; }
  void resetPos();
  void drawHandle(QPainter *painter);
  int getMouseControlTypeByPos(QPoint pos) const;

  // The text of the size label, "width*height" in source pixels.
  QString sizeLabelText() const;

 signals:
  void signalRectChanged(QRect rect);
  void signalRectChangedFinish(QRect rect);

 public slots:
  void slot_limit_rect_changed(QRect limit);
  void slot_src_size_changed(QSize size) { sourceSize = size; }
  void slot_width_value_changed(int value);
  void slot_height_value_changed(int value);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  bool sourceSizeValid() const { return sourceSize.width() >= 1 && sourceSize.height() >= 1; }
  QRect handleRect(int control) const;
  void moveStep(int dx, int dy);
  void resizeStep(int dx, int dy);
  void applySideValue(int value, bool horizontal);

  QRect limitRect;
  QSize sourceSize{-1, -1};
  QPoint lastGlobalPos;
  int controlType = ControlNone;
  QWidget *container;
  QColor borderColor{"#1277FF"};
  QColor backgroundColor{0x12, 0x77, 0xFF, 50};
  bool pressed = false;
  bool showRectSize = false;
  bool preserveSelection = false;
  bool shownOnce = false;
};
