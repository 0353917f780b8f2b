// A flat link: an icon label and an underlined text label side by side, recoloured per mouse
// state through style sheets.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>

class QSvgLabelSc;

class QUnderlineTextButtonWithIcon : public QPushButton {
  Q_OBJECT

 public:
  QUnderlineTextButtonWithIcon(const QString &spritePath, int rows, int columns, int row,
                               const QString &text, QWidget *parent);

  void setSpriteIcon(const QString &path, int rows, int columns, int row);
  void setIconSize(const QSize &size);
  void setIconTextSpacing(int spacing);
  void setTextFontSize(int pixelSize);
  void setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                    const QColor &disabled);
  void setLinkText(const QString &text);
  int spriteStateCol() const;
  QString textColorForState() const;
  static QString colorToStyleSheet(const QColor &color);
  void updateVisualState();

  QSvgLabelSc *iconWidget() const { return iconLabel; }
  QLabel *textWidget() const { return textLabel; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QString spritePath;
  int spriteRows;
  int spriteColumns;
  int spriteRow;
  int iconTextSpacing = 4;
  int textFontSize = 12;
  QColor normalColor{"#7882A0"};
  QColor hoverColor{"#1277FF"};
  QColor pressedColor{"#106BE6"};
  QColor disabledColor{0x73, 0x81, 0xA0, 0x4C};
  QSvgLabelSc *iconLabel = nullptr;
  QLabel *textLabel = nullptr;
};
