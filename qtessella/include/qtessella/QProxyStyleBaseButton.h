// The proxy style every push button of the system is painted by, and the library's four
// standard button styles.
#pragma once

#include <QColor>
#include <QPoint>
#include <QProxyStyle>
#include <QSize>

#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QStyleOptionButton;

class QTESSELLA_EXPORT QProxyStyleBaseButton : public QProxyStyle {
  Q_OBJECT

 public:
  enum QButtonStatus {
    StatusNormal = 0,
    StatusHover = 1,
    StatusPressed = 2,
    StatusDisabled = 3,
    StatusFocus = 4,
  };
  static constexpr int kStatusCount = 5;

  QProxyStyleBaseButton();

  void polish(QWidget *widget) override;
  void unpolish(QWidget *widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;

  // The status a push button with this option state is painted in.
  QButtonStatus statusFor(QStyle::State state) const;

  virtual void paintButton(QPainter *painter, const QButtonStatus &status,
                           const QStyleOptionButton *button, const QStyleOption *option,
                           const QWidget *widget) const = 0;
  virtual bool paintOther(QStyle::ControlElement element, const QStyleOption *option,
                          QPainter *painter, const QWidget *widget) const;

  QPoint iconOffset{0, 0};
  QPoint textOffset{0, 0};
  bool checkedNotPressed = false;
};

class QTESSELLA_EXPORT QStyleImageButton : public QProxyStyleBaseButton {
  Q_OBJECT

 public:
  enum IconTextlayout {
    IconLeftOfText = 0,
    IconAboveText = 1,
    IconRightOfText = 2,
    IconBelowText = 3,
  };

  QStyleImageButton();
  QStyleImageButton(const QString &path, int rows, int columns, int column);
  QStyleImageButton(const QPixmap &pixmap, int rows, int columns, int column);
  explicit QStyleImageButton(int backgroundStyle);

  void defaultInit();
  void setMargin(int left, int top, int right, int bottom);
  void setIcon(const QString &path, const QSize &size, IconTextlayout layout, int rows,
               int columns, int row, int column, int spacing);
  void setBackground(const QString &path, int rows, int columns, int column);
  void setBackground(const QPixmap &pixmap, int rows, int columns, int column);
  void setBackground(const QColor *colors);
  void setBorderColor(const QColor *colors, int radius);
  void setBackground(int backgroundStyle);
  void setTextColor(const QColor *colors);
  void setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                    const QColor &disabled, const QColor &focus);
  void setTextColor(const QColor &color);
  void setTextColor(QButtonStatus status, const QColor &color);
  double setAlpha(int alpha);
  void paintColorButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOption *option, QRect &textRect) const;
  void paintButton(QPainter *painter, const QButtonStatus &status,
                   const QStyleOptionButton *button, const QStyleOption *option,
                   const QWidget *widget) const override;

  QSize iconSize{-1, -1};
  int spacing = 5;
  int iconColumn = 0;
  int iconRow = -1;
  double opacity = 1.0;
  mutable QSize textSize{-1, -1};
  QImageHelper icon;
  IconTextlayout layout = IconLeftOfText;
  int radius = 2;
  int backgroundColumn = 0;
  int backgroundStyle = 0;
  QImageHelper background;
  QColor textColors[kStatusCount];
  QColor backgroundColors[kStatusCount];
  QColor borderColors[kStatusCount];
  int margins[4] = {0, 0, 0, 0};  // left, top, right, bottom

 private:
  QRect iconRectIn(const QRect &content, bool hasText) const;
};

class QTESSELLA_EXPORT QStyleWhiteButton : public QProxyStyleBaseButton {
  Q_OBJECT

 public:
  explicit QStyleWhiteButton(bool drawBorder = true);
  void paintButton(QPainter *painter, const QButtonStatus &status,
                   const QStyleOptionButton *button, const QStyleOption *option,
                   const QWidget *widget) const override;

  bool drawBorder = true;
};

class QTESSELLA_EXPORT QStyleBlueButton : public QProxyStyleBaseButton {
  Q_OBJECT

 public:
  QStyleBlueButton();
  void paintButton(QPainter *painter, const QButtonStatus &status,
                   const QStyleOptionButton *button, const QStyleOption *option,
                   const QWidget *widget) const override;
};

class QTESSELLA_EXPORT QStyleLinkButton : public QProxyStyleBaseButton {
  Q_OBJECT

 public:
  enum TYPE_LINKBUTTON { LinkGray = 0, LinkBlue = 1 };

  QStyleLinkButton(TYPE_LINKBUTTON type, bool underline);
  explicit QStyleLinkButton(bool underline = false);
  QStyleLinkButton(const QColor *colors, bool underline);

  void setTextAlignment(int flags);
  void paintButton(QPainter *painter, const QButtonStatus &status,
                   const QStyleOptionButton *button, const QStyleOption *option,
                   const QWidget *widget) const override;

  int textAlignment = Qt::AlignCenter;
  bool backgroundVisible = false;
  bool underline = false;
  bool redDotVisible = false;
  QColor linkColors[4];  // normal, hover, pressed, disabled
};
