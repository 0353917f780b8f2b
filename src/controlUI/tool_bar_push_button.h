// A tool-bar button: one icon cell of an image strip above or left of a one-line text, with a
// background, border and text colour per status and an optional checked look.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QSize>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QToolBarPushButton : public QPushButton {
  Q_OBJECT

 public:
  enum LayoutDirection { IconTop = 0, IconLeft = 1 };

  class QToolBarButtonStyle : public QProxyStyleBaseButton {
   public:
    QToolBarButtonStyle(const QString &path, int rows, int columns, int columnIndex);

    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;

    void setImage(const QString &path, int rows, int columns, int columnIndex);
    void setLayoutDirection(LayoutDirection direction) { layoutDirection = direction; }
    void setTopSpacing(int value) { topSpacing = value; }
    void setLeftSpacing(int value) { leftSpacing = value; }
    void setMidSpacing(int value) { midSpacing = value; }
    void setFontSize(int value) { fontSize = value; }
    void setBorderRadius(int value) { borderRadius = value; }
    void setBorderWidth(int normal, int checked) {
      borderWidth = normal;
      checkedBorderWidth = checked;
    }
    void setEnabled(bool value) { enabled = value; }
    void setTextWordWrap(bool value) { textWordWrap = value; }
    void setIconSize(const QSize &size) { iconSize = size; }
    void setTextNomalColor(const QColor &c) { textNormalColor = c; }
    void setTextHoverColor(const QColor &c) { textHoverColor = c; }
    void setTextPressedColor(const QColor &c) { textPressedColor = c; }
    void setTextDisabledColor(const QColor &c) { textDisabledColor = c; }
    void setBkNomalColor(const QColor &c) { bkNormalColor = c; }
    void setBkHoverColor(const QColor &c) { bkHoverColor = c; }
    void setBkPressColor(const QColor &c) { bkPressColor = c; }
    void setBkDisabledColor(const QColor &c) { bkDisabledColor = c; }
    void setBkCheckedColor(const QColor &c);
    void setTextCheckedColor(const QColor &c) { textCheckedColor = c; }
    void setBorderColor(const QColor &normal, const QColor &checked, const QColor &hover,
                        const QColor &pressed, const QColor &disabled);

    QImageHelper image;
    int columnIndex = 0;
    int rows = 0;
    int columns = 0;
    LayoutDirection layoutDirection = IconTop;
    int topSpacing = 10;
    int leftSpacing = 10;
    int midSpacing = 4;
    int fontSize = 12;
    int borderRadius = 0;
    int borderWidth = 1;
    int checkedBorderWidth = 1;
    bool enabled = true;
    bool textWordWrap = false;
    QSize iconSize{-1, -1};
    QColor textNormalColor{255, 255, 255, 0xE6};
    QColor textHoverColor{255, 255, 255, 0xE6};
    QColor textPressedColor{255, 255, 255, 0xE6};
    QColor textDisabledColor{0x73, 0x81, 0xA0, 0x4C};
    QColor bkNormalColor{"#212121"};
    QColor bkHoverColor{"#212121"};
    QColor bkPressColor{"#212121"};
    QColor bkDisabledColor{"#212121"};
    QColor bkCheckedColor;
    QColor textCheckedColor;
    QColor borderNormalColor;
    QColor borderHoverColor;
    QColor borderPressedColor;
    QColor borderDisabledColor;
    QColor borderCheckedColor;
  };

  QToolBarPushButton(QWidget *parent, QString imagePath, int rows, int columns, int columnIndex);
  ~QToolBarPushButton() override;

  void setImage(QString path, int rows, int columns, int columnIndex);
  void setLayoutDirection(LayoutDirection direction);
  void setTopSpacing(int value);
  void setLeftSpacing(int value);
  void setMidSpacing(int value);
  void setFontSize(int value);
  void setIconSize(QSize size);
  void setTextNomalColor(QColor c);
  void setTextHoverColor(QColor c);
  void setTextPressedColor(QColor c);
  void setTextDisabledColor(QColor c);
  void setBkNomalColor(QColor c);
  void setBkHoverColor(QColor c);
  void setBkPressColor(QColor c);
  void setBkDisabledColor(QColor c);
  void setBkCheckedColor(QColor c);
  void setTextCheckedColor(QColor c);
  void setBorderRadius(int radius);
  void setBorderWidth(int normal, int checked);
  void setBorderColor(QColor normal, QColor checked, QColor hover, QColor pressed,
                      QColor disabled);
  void setEnabled(bool enabled);
  void setTextWordWrap(bool wrap);

  QToolBarButtonStyle *buttonStyle() const { return style; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QToolBarButtonStyle *style = nullptr;
};
