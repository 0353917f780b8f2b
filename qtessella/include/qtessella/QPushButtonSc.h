// The library's ready-made push buttons: each owns the style that paints it.
#pragma once

#include <QPushButton>

#include "qtessella/QProxyStyleBaseButton.h"
#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT QPushButtonSc : public QPushButton {
  Q_OBJECT

 public:
  enum BackgroundStyle {
    BackgroundNone = 0,
    BackgroundGrayOutline = 1,
    BackgroundBlueOutline = 2,
    BackgroundBlue = 3,
    BackgroundRedOutline = 4,
  };

  QPushButtonSc(BackgroundStyle style, const QString &text, const QSize &size, QWidget *parent);
  explicit QPushButtonSc(QWidget *parent = nullptr);
  QPushButtonSc(const QString &path, int rows, int columns, int column, QWidget *parent);
  QPushButtonSc(const QPixmap &pixmap, int rows, int columns, int column, QWidget *parent);
  // Takes ownership of `style`.
  QPushButtonSc(QStyleImageButton *style, QWidget *parent);
  ~QPushButtonSc() override;

  void setMargin(int left, int top, int right, int bottom);
  void setIcon(const QString &path, const QSize &size, QStyleImageButton::IconTextlayout layout,
               int rows, int columns, int row, int column, int spacing);
  void setIconOffeset(QPoint offset);
  void setTextOffeset(QPoint offset);
  void setBackground(const QString &path, int rows, int columns, int column);
  void setBackground(const QPixmap &pixmap, int rows, int columns, int column);
  void setBackground(const QColor *colors);
  void setBorderColor(const QColor *colors, int radius);
  void setStyle(BackgroundStyle style, const QString &text);
  void setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                    const QColor &disabled, const QColor &focus);
  void setTextColor(const QColor &color);
  void setTextColor(QProxyStyleBaseButton::QButtonStatus status, const QColor &color);
  void setTextColor(const QColor *colors);
  double setAlpha(int alpha);
  void setFixedSize(const QSize &size);
  void setFixedSize(int width, int height);

  QStyleImageButton *imageStyle() const { return buttonStyle; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void finishConstruction();
  QStyleImageButton *ensureStyle();
  void restyle();

  QStyleImageButton *buttonStyle = nullptr;
};

class QTESSELLA_EXPORT QLinkPushButtonSc : public QPushButton {
  Q_OBJECT

 public:
  QLinkPushButtonSc(QWidget *parent, QStyleLinkButton::TYPE_LINKBUTTON type, bool underline);
  QLinkPushButtonSc(QWidget *parent, bool underline);
  QLinkPushButtonSc(QWidget *parent, const QColor *colors, bool underline);
  ~QLinkPushButtonSc() override;

  void setTextAlignment(int flags);
  void showRedDot(bool show);
  void showBackground(bool show);

  QStyleLinkButton *linkButtonStyle() const { return linkStyle; }

 private:
  void install();
  void updateWhenVisible();

  QStyleLinkButton *linkStyle = nullptr;
};
