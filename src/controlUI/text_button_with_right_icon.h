// A rounded button with its text right-aligned against an icon at its right edge; it can size
// itself to its text.
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QTextButtonWithRightIcon : public QPushButton {
  Q_OBJECT

 public:
  class QTextButtonWithRightIconStyle : public QProxyStyleBaseButton {
   public:
    QTextButtonWithRightIconStyle(const QString &path, int rows, int columns, int column);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    void setImage(const QString &path, int rows, int columns, int column);

    QImageHelper image;
    int columnIndex = 0;
    int rows = 0;
    int columns = 0;
    int midPadding = 0;
    int borderRadius = 3;
    bool autoFixSize = false;
    QSize iconSize{-1, -1};
    QSize textSize{-1, -1};
    QColor textNormalColor, textHoverColor, textPressedColor, textDisabledColor;
    QColor bkNormalColor, bkHoverColor, bkPressColor, bkDisabledColor;
    QColor borderColor;
    QFont textFont;
  };

  QTextButtonWithRightIcon(QWidget *parent, QString imagePath, int rows, int columns,
                           int column);
  ~QTextButtonWithRightIcon() override;

  void setImage(QString imagePath, int rows, int columns, int column);
  void setTextNomalColor(QColor c) { style->textNormalColor = c; }
  void setTextHoverColor(QColor c) { style->textHoverColor = c; }
  void setTextPressedColor(QColor c) { style->textPressedColor = c; }
  void setTextDisabledColor(QColor c) { style->textDisabledColor = c; }
  void setBkNomalColor(QColor c) { style->bkNormalColor = c; }
  void setBkHoverColor(QColor c) { style->bkHoverColor = c; }
  void setBkPressColor(QColor c) { style->bkPressColor = c; }
  void setBkDisabledColor(QColor c) { style->bkDisabledColor = c; }
  void setBorderRadius(int radius) { style->borderRadius = radius; }
  void setBorderColor(QColor c) { style->borderColor = c; }
  void setTextFont(QFont font) { style->textFont = font; }
  void setMidPadding(int padding) { style->midPadding = padding; }
  void setAutoFixSize(bool on) { style->autoFixSize = on; }
  void setText(const QString &text);

  QTextButtonWithRightIconStyle *buttonStyle() const { return style; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QTextButtonWithRightIconStyle *style = nullptr;
};
