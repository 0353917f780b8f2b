// Push buttons that track their own five-valued state and paint themselves, and a proxy style
// drawing a push button as an underlined link.
#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>

#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT QBaseButton : public QPushButton {
  Q_OBJECT

 public:
  enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3, Focused = 4 };

  explicit QBaseButton(QWidget *parent = nullptr);
  explicit QBaseButton(const QString &text, QWidget *parent = nullptr);

  int buttonState() const { return state; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

  int state = Normal;
};

class QTESSELLA_EXPORT QPushButtonEx : public QBaseButton {
  Q_OBJECT

 public:
  explicit QPushButtonEx(QWidget *parent = nullptr,
                         const QString &background = QStringLiteral(
                             ":/Img/res/btn_general_radius2x2.png"),
                         const QSize &cellSize = QSize(10, 10));
  QPushButtonEx(const QString &text, QWidget *parent, const QString &background,
                const QSize &cellSize);

  void SetBackGround(const QString &path, const QSize &cellSize, int cells);
  void SetBackGround(const QString &path, const QRect &area, const QSize &cellSize);
  void SetBackGround(const QString &path, const QRect &normal, const QRect &hover,
                     const QRect &pressed, const QRect &disabled);
  void SetBackGround(const QColor &normal, const QColor &hover, const QColor &pressed,
                     const QColor &disabled, const QColor &focused);
  void SetBackGround(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed,
                     const QPixmap &disabled, const QPixmap &focused);
  void SetIcon(const QString &path, QSize iconSize, const QSize &cellSize);
  void SetTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                    const QColor &disabled, const QColor &focused);
  void SetTextColorAll(const QColor &color);
  void SetBorderColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                      const QColor &disabled);
  void SetFontSize(int pixelSize, int textOffset);
  void SetTextAlign(int alignment);
  void SetPadding(int padding);
  void SetSpacing(int spacing);
  void initBackground();
  QSize sizeHint() const override;

  QPixmap backgroundFor(int state) const { return backgroundImages.value(state); }
  QPixmap iconFor(int state) const { return icons.value(state); }
  QColor textColorFor(int state) const { return textColors.value(state); }
  int backgroundKind() const { return backgroundKindValue; }

 protected:
  virtual void drawButton(QPainter *painter, const QRect &rect);
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void init(const QString &background, const QSize &cellSize);
  // Cells stacked from the top, cut to the state map by the table of the form used.
  static QMap<int, QPixmap> cutStates(const QPixmap &strip, const QSize &cell, bool iconTable,
                                      bool areaForm, bool *used);

  int textAlignment = Qt::AlignCenter;
  int padding = 0;
  int spacing = 0;
  double opacity = 1.0;
  int textOffset = 0;
  QMap<int, QPixmap> icons;
  QFont font;
  QMap<int, QColor> fillColors;
  QMap<int, QColor> borderColors;
  QMap<int, QPixmap> backgroundImages;
  QMap<int, QColor> textColors;
  int backgroundKindValue = 0;
  QString backgroundPath;
  QSize cellSize;
  bool firstShowPending = true;
};

class QTESSELLA_EXPORT QHelpLinkButtonStyle : public QProxyStyle {
  Q_OBJECT

 public:
  QHelpLinkButtonStyle();

  void polish(QWidget *widget) override;
  void unpolish(QWidget *widget) override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;

  // The pen the link text takes for this button state.
  static QColor linkColor(QStyle::State state);

 public slots:
  void slot_set_alpha(qreal alpha);

 private:
  double alpha = 1.0;
};
