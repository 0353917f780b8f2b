// A filled, rounded text button with an icon at a fixed rectangle, its own font and a colour
// per status; presses can be switched off while hover still shows.
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QTextButtonWithIcon : public QPushButton {
  Q_OBJECT

 public:
  class QImageButtonStyle : public QProxyStyleBaseButton {
   public:
    QImageButtonStyle(const QString &path, int rows, int columns, int columnIndex);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    int getWidthWithoutText() const {
      return imageRect.width() + midPadding + 2 * borderRadius;
    }

    QImageHelper image;
    int columnIndex = 0;
    int rows = 0;
    int columns = 0;
    QRect imageRect;
    int imagePosition = 1;
    int midPadding = 0;
    int borderRadius = 3;
    QColor textNormalColor{"#347BF6"};
    QColor textHoverColor{"#ffffff"};
    QColor textPressedColor{"#ffffff"};
    QColor textDisabledColor{"#CDD2DD"};
    QColor bkNormalColor{"#E1F0FF"};
    QColor bkHoverColor{"#347BF6"};
    QColor bkPressColor{"#2E6EDC"};
    QColor bkDisabledColor{"#F4F5F8"};
    QColor borderColor;
    QFont textFont;
    bool textWordWrap = false;
    int alignRightLeftSpacing = 10;   // stored for callers; no layout reads them yet
    int alignRightRightSpacing = 10;
  };

  QTextButtonWithIcon(QWidget *parent, QString imagePath, int rows, int columns,
                      int columnIndex);
  ~QTextButtonWithIcon() override;

  void setImage(QString path, int rows, int columns, int columnIndex);
  void setImageRect(QRect rect, int midPadding, int imagePosition);
  void setMidPadding(int padding);
  void setTextNomalColor(QColor c);
  void setTextHoverColor(QColor c);
  void setTextPressedColor(QColor c);
  void setTextDisabledColor(QColor c);
  void setBkNomalColor(QColor c);
  void setBkHoverColor(QColor c);
  void setBkPressColor(QColor c);
  void setBkDisabledColor(QColor c);
  void setBorderColor(QColor c);
  void setBorderRadius(int radius);
  void setTextFont(QFont font);
  void setTextWordWrap(bool wrap);
  void setLeftAndRightSpacingForAlignRight(int left, int right);
  void setPressEventEnabled(bool enabled) { pressEventEnabled = enabled; }
  void setText(const QString &text) { QAbstractButton::setText(text); }
  void updateSizeAndIconPos() {}

  QImageButtonStyle *buttonStyle() const { return style; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  QImageButtonStyle *style = nullptr;
  bool pressEventEnabled = true;
};
