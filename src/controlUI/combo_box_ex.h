// The program's drop-down box: an arrow from an image strip by state and a frameless,
// translucent list popup with a drop shadow, centred under the box when it is wider.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QProxyStyle>

#include "qtessella/QImageHelper.h"

class QGraphicsDropShadowEffect;

class QComboBoxStyleEx : public QProxyStyle {
  Q_OBJECT

 public:
  explicit QComboBoxStyleEx(QStyle *style = nullptr);
  explicit QComboBoxStyleEx(const QString &key);

  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                       SubControl subControl, const QWidget *widget) const override;
  void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                    bool enabled, const QString &text,
                    QPalette::ColorRole textRole) const override;
};

class QComboBoxEx : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(int shadowSize READ getShadowSize WRITE setShadowSize)
  Q_PROPERTY(QColor shadowColor READ getShadowColor WRITE setShadowColor)

 public:
  explicit QComboBoxEx(QWidget *parent);
  ~QComboBoxEx() override;

  int getShadowSize() const { return shadowSize; }
  void setShadowSize(int size);
  QColor getShadowColor() const { return shadowColor; }
  void setShadowColor(const QColor &color);
  void setArrowIcon(const QString &path, int rows, int columns, int useRow, int useColumn);
  void showPopup() override;
  void polish();

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QComboBoxStyleEx *style = nullptr;
  QGraphicsDropShadowEffect *shadow = nullptr;
  bool destroying = false;
  int shadowSize = 24;
  QColor shadowColor{0, 0, 0, 0x29};
  QImageHelper arrowIcon;
};
