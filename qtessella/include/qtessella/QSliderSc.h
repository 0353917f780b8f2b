// The library's slider, which jumps to the pressed point and follows the held mouse, its style,
// the styled tab widget with counts and red dots, and the library's global style sheet.
#pragma once

#include <QColor>
#include <QCommonStyle>
#include <QPoint>
#include <QSlider>
#include <QTabWidget>

#include <memory>
#include <vector>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"
#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT QStyleSliderSc : public QCommonStyle {
  Q_OBJECT

 public:
  enum ImageType { ImageBefore = 0, ImageHandle = 1, ImageAfter = 2 };

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;

  void setColor(const QColor &before, const QColor &handle, const QColor &after);
  void setImage(ImageType type, const QString &path, int rows, int columns, int row, int column);

  int grooveThickness = 3;
  int handleSize = 13;
  int dragValue = -1;

 private:
  QImageHelper partImages[3];
  QColor partColors[3] = {QColor(0x27, 0x85, 0xFF), QColor(0x00, 0x6F, 0xFF),
                          QColor(0xE1, 0xF0, 0xFF)};
  QPoint imageCells[3];
};

class QTESSELLA_EXPORT QSliderSc : public QSlider {
  Q_OBJECT

 public:
  explicit QSliderSc(QWidget *parent = nullptr);
  QSliderSc(Qt::Orientation orientation, QWidget *parent = nullptr);
  ~QSliderSc() override;

  void setSubAddPageSize(int thickness);
  void setHandleSize(int size);
  void setColor(const QColor &before, const QColor &handle, const QColor &after);
  void setImage(QStyleSliderSc::ImageType type, const QString &path, int rows, int columns,
                int row, int column);
  int calcCurrentPosVal(const QPoint &pos) const;

  QStyleSliderSc *sliderStyle() const { return styleSc; }

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  void setFromMouse(const QPointF &pos);

  QStyleSliderSc *styleSc = nullptr;
  bool pressed = false;
};

enum QTabStyleBackground {
  TabStyleUnderline = 0,
  TabStyleGrey = 1,
  TabStyleGreyBlueTop = 2,
  TabStyleSeparated = 3,
  TabStyleFramed = 4,
};

class QTESSELLA_EXPORT QStyleTab : public QProxyStyleBaseButton {
  Q_OBJECT

 public:
  QStyleTab(QTabStyleBackground look, int tabHeight);

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override;
  void paintButton(QPainter *painter, const QButtonStatus &status,
                   const QStyleOptionButton *button, const QStyleOption *option,
                   const QWidget *widget) const override;
  bool paintOther(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                  const QWidget *widget) const override;

  int tabHeight = 0;
  int textMargin = 24;
  int maxTabWidth = -1;
  QString statusText;
  QTabStyleBackground look = TabStyleUnderline;
};

class QTESSELLA_EXPORT QTabWidgetSc : public QTabWidget {
  Q_OBJECT

 public:
  struct TabRecord {
    int number = 0;
    bool redDot = false;
  };

  QTabWidgetSc(QWidget *parent, QTabStyleBackground look, int tabHeight);
  ~QTabWidgetSc() override;

  void setTextLeftRightMargin(int margin);
  void setTabMaxWidth(int width);
  void setStatus(const QString &text);
  void setNumber(int index, int number);
  void setReddotVisable(int index, bool visible);
  void setTabVisable(int index, bool visible);

  QStyleTab *tabStyle() const { return styleTab; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  TabRecord *record(int index);

  QStyleTab *styleTab = nullptr;
  std::vector<std::unique_ptr<TabRecord>> records;
};

QTESSELLA_EXPORT QString getGlobalStylesheet();
