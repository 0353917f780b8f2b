// Small picture widgets on the sprite helper: a label showing one cell, a spinner turning a
// picture on a timer, and a flat progress bar with a moving highlight.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT QSvgLabelSc : public QLabel {
  Q_OBJECT

 public:
  explicit QSvgLabelSc(QWidget *parent = nullptr);
  QSvgLabelSc(QWidget *parent, const QSize &size, const QString &path, int rows, int columns,
              int row, int column);
  ~QSvgLabelSc() override;

  void setSvg(const QString &path, int rows, int columns, int row, int column);
  void setSvgByContents(const QByteArray &svg, int rows, int columns, int row, int column);
  void setSvg(int row, int column);
  void showDebugBorder();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int cellRow = 0;
  int cellColumn = 0;
  bool debugBorder = false;
  QImageHelper image;
};

class QTESSELLA_EXPORT QRotateCtrlSc : public QWidget {
  Q_OBJECT

 public:
  explicit QRotateCtrlSc(QWidget *parent = nullptr);
  QRotateCtrlSc(QWidget *parent, bool fitSize, const QString &path, int rows, int columns,
                int row, int column);
  ~QRotateCtrlSc() override;

  void initParameter();
  void setImage(const QString &path, bool fitSize, int rows, int columns, int row, int column);
  void setImage(const QPixmap &pixmap, bool fitSize, int rows, int columns, int row, int column);
  void setImage(int row, int column);
  void setBackgroundImage(const QString &path, const QSize &size, int rows, int columns, int row,
                          int column);
  void setSpeed(int interval, int step, bool restart);
  void start(int interval, int step);
  void stop();
  void setAlpha(int alpha);

  int currentAngle() const { return angle; }
  bool isTurning() const { return timer.isActive(); }
  int timerInterval() const { return timer.interval(); }

 public slots:
  void slot_on_timer();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  QTimer timer;
  int cellRow = 0;
  int cellColumn = 0;
  int angle = 0;
  int step = 5;
  int interval = 30;
  double opacity = 1.0;
  QImageHelper image;
  int backgroundRow = 0;
  int backgroundColumn = 0;
  QSize backgroundSize{-1, -1};
  QImageHelper background;
  QString imagePath;
};

class QTESSELLA_EXPORT QProgressSc : public QWidget {
  Q_OBJECT

 public:
  explicit QProgressSc(QWidget *parent = nullptr, bool animated = true);
  ~QProgressSc() override;

  void setValue(int value);
  int getValue() const;
  void showAnimation(bool on);
  void setCenterText(const QString &text);
  void setColors(const QColor &background, const QColor &chunk);
  void setColors(bool chunk, const QColor &color);
  void setInterval(int ms);

  bool isAnimating() const { return timer.isActive(); }
  int highlightPosition() const { return highlightX; }
  QColor chunkColour() const { return chunkColor; }
  QColor trackColour() const { return backgroundColor; }
  const QString &getCenterText() const { return centerText; }

 public slots:
  void slotUpdateAnimation();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int interval = 30;
  int value = 0;
  QTimer timer;
  QPixmap highlight;
  int highlightX = 0;
  bool animated = true;
  QColor backgroundColor;
  QColor chunkColor;
  QString centerText;
};
