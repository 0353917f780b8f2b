// The library's pop-up menu: frameless and translucent, painted by its own proxy style as a
// white panel inside a soft nine-patch shadow, with full-width highlighted rows.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QProxyStyle>

#include <array>

#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT QMenuStyleSc : public QProxyStyle {
  Q_OBJECT

 public:
  QMenuStyleSc();

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override;

  void setBackMargins(const QMargins &margins) { backMargins = margins; }
  void setBackgroundColor(const QColor &color) { menuBackgroundColor = color; }
  void setRadius(int value) { radius = value; }
  void setCheckStyle(const QString &path, int rows, int columns, int x, int y);
  void setBackgroundImage(const QPixmap &image, const QMargins &margins);
  void setBackgroundImage(const QString &path, const QMargins &margins);
  void setColor(const QColor &highlightBackground, const QColor &normalBackground,
                const QColor &highlightText, const QColor &normalText);
  void setHasIcon(bool hasIcon);
  std::array<QColor, 4> getColor() const { return itemColors; }

  QImageHelper checkImage;
  QImageHelper subMenuArrowImage;
  std::array<QColor, 4> itemColors;
  QColor menuBackgroundColor{0xff, 0xff, 0xff};
  QMargins backMargins;
  QMargins textMargins;
  QPoint iconPos{10, 0};
  QFont menuFont;
  int menuItemHeight = 32;
  int minWidth = 0;
  int maxWidth = 0;
  mutable int panelWidth = 0;
  int topBottomMargin = 6;
  int menuIconSize = 14;
  int radius = 0;
  QPixmap backgroundImage;
  QMargins backgroundImageMargins{30, 30, 30, 30};
  mutable bool menuHasIcon = false;

 private:
  int clampWidth(int width) const;
};

class QTESSELLA_EXPORT QMenuSc : public QMenu {
  Q_OBJECT

 public:
  explicit QMenuSc(QWidget *parent = nullptr);
  QMenuSc(const QString &title, QWidget *parent = nullptr);
  ~QMenuSc() override;

  void init_menu();
  void setOffeset(const QPoint &delta);
  void setItemHeight(int height);
  void setTextMargins(const QMargins &margins);
  void setMinWidth(int width);
  void setMaxWidth(int width);
  int getMinWidth() const;
  int getMaxWidth() const;
  void setIconPos(const QPoint &pos);
  void setIconSize(int size);
  void setBackMargins(const QMargins &margins);
  void setBackgroundColor(const QColor &color);
  void setRadius(int radius);
  void setBackgroundImage(const QPixmap &image, const QMargins &margins);
  void setBackgroundImage(const QString &path, const QMargins &margins);
  void setColor(const QColor &highlightBackground, const QColor &normalBackground,
                const QColor &highlightText, const QColor &normalText);
  void setFont(const QFont &font);
  void setTopBottomMarginVisable(bool visible);
  void setTopBottomMargin(int margin);
  void setCheckStyle(const QString &path, int rows, int columns, int x, int y);
  void setTooltipsVisable(bool visible);
  void setSubMenu(bool subMenu);

  QAction *addMenu(QMenuSc *sub);
  QMenuSc *addMenu(const QString &title);

  QMenuStyleSc *style() const { return menuStyle; }
  QPoint offset() const { return popupOffset; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void build();

  QPoint popupOffset;
  QMenuStyleSc *menuStyle = nullptr;
  bool tooltipsVisible = false;
  bool subMenu = false;
  bool moved = false;
};
