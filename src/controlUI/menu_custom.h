// The program's custom-drawn popup menu, whose rows are QActionCustom widgets. This holds the
// values and operations its rows use; the menu's own row management builds on it.
#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

class QActionCustom;

class QMenuCustom : public QWidget {
  Q_OBJECT

 public:
  enum MenuTheme { ThemeLight = 0, ThemeDark = 1 };
  enum RowState { StateNormal = 0, StateHover = 1, StatePressed = 2, StateDisabled = 3 };

  QMenuCustom(QWidget *parent, int radius, QMargins shadowMargins);

  void setTheme(MenuTheme theme);
  int theme() const { return menuTheme; }
  QColor textColor(int state) const;
  QColor backgroundColor(int state) const;

  int width() const { return fixedWidth > 0 ? fixedWidth : QWidget::width(); }
  void setWidth(int width);
  void setItemWidth(int width) { itemWidth = width; }
  int getItemWidth() const { return itemWidth; }
  void setMaxActionWidth(int width) { maxActionWidth = width; }
  int getMaxActionWidth() const { return maxActionWidth; }
  int getMaxTextWidth() const { return maxTextWidth; }
  void setMaxTextWidth(int width) { maxTextWidth = width; }
  void setInsideMargins(int left, int right);
  int leftInsideMargin() const { return insideLeft; }
  int rightInsideMargin() const { return insideRight; }
  void setIconLeftAndRightSpacing(int left, int right);
  int iconLeftSpacing() const { return iconLeft; }
  int iconRightSpacing() const { return iconRight; }
  int rowInset() const { return onePixelInset; }
  void setToolTipVisible(bool visible) { toolTips = visible; }
  bool toolTipVisible() const { return toolTips; }

  bool isEmpty() const;
  using QWidget::isEnabled;
  QActionCustom *currentAction() const;
  void setCurrentIndex(int index) { currentIndex = index; }
  void adjustPos(QPoint pos);
  void scrollToSelected();

  QMenuCustom *openChildMenu() const { return childMenu; }
  void setOpenChildMenu(QMenuCustom *menu) { childMenu = menu; }
  QActionCustom *parentRow() const { return parentAction; }
  void setParentRow(QActionCustom *row) { parentAction = row; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QList<QActionCustom *> rows() const;

  int menuTheme = ThemeLight;
  QColor textColors[4];
  QColor backgroundColors[4];
  int maxTextWidth = 0;
  int itemWidth = 0;
  int fixedWidth = 0;
  int maxActionWidth = 172;
  int insideLeft = 0;
  int insideRight = 0;
  int iconLeft = -1;
  int iconRight = -1;
  int onePixelInset = 0;
  bool toolTips = false;
  int currentIndex = -1;
  int radius;
  QMargins shadowMargins;
  QMenuCustom *childMenu = nullptr;
  QActionCustom *parentAction = nullptr;
};
