// A flat button with a rounded, optionally translucent body, a border drawn inside its edge
// and centred text, in four built-in colour schemes that callers can override.
#pragma once

#include <QColor>
#include <QPushButton>

#include "qtessella/QProxyStyleBaseButton.h"

class QPushButtonTranspBorder : public QPushButton {
 public:
  enum ButtonType { BlueFill = 0, WhiteTranslucent = 1, WhiteFaint = 2, RedFill = 3 };

  class QPushButtonTranspBorderStyle : public QProxyStyleBaseButton {
   public:
    explicit QPushButtonTranspBorderStyle(ButtonType type);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    void setButtonType(ButtonType type);
    void setBorderWidth(double width, int cornerRadius) {
      borderWidth = width;
      radius = cornerRadius;
    }
    void setBorderColor(const QColor &n, const QColor &h, const QColor &p, const QColor &d);
    void setBgColor(const QColor &n, const QColor &h, const QColor &p, const QColor &d);
    void setTextColor(const QColor &n, const QColor &h, const QColor &p, const QColor &d);
    void setFontSize(int pixelSize, bool isBold) {
      fontSize = pixelSize;
      bold = isBold;
    }

    int radius = 6;
    double borderWidth = 1.5;
    QColor normalBgColor, hoverBgColor, pressedBgColor, disabledBgColor;
    QColor normalTextColor, hoverTextColor, pressedTextColor, disabledTextColor;
    QColor normalBorderColor, hoverBorderColor, pressedBorderColor, disabledBorderColor;
    int fontSize = 12;
    bool bold = false;
  };

  explicit QPushButtonTranspBorder(QWidget *parent);
  QPushButtonTranspBorder(ButtonType type, QWidget *parent);
  QPushButtonTranspBorder(const QString &text, ButtonType type, QWidget *parent);
  ~QPushButtonTranspBorder() override;

  void setButtonType(ButtonType type);
  void setBorderWidth(double width, int radius);
  void setBorderColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                      const QColor &disabled);
  void setBgColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                  const QColor &disabled);
  void setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                    const QColor &disabled);
  void setFontSize(int pixelSize, bool bold);

  QPushButtonTranspBorderStyle *buttonStyle() const { return style; }

 private:
  ButtonType buttonType;
  QPushButtonTranspBorderStyle *style = nullptr;
};
