// The program's drawn popup menu: a frameless, translucent popup with a drop shadow around a
// rounded panel that holds a vertical list of QActionCustom rows. It lays the rows out, scrolls
// them with arrow strips when there are more than fit, opens child menus beside their rows,
// keeps itself on the screen, and can run a local event loop for callers that wait.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class QActionCustom;
class QEventLoop;
class QHBoxLayout;
class QImageButton;
class QScrollArea;
class QVBoxLayout;
class ScrollController;

class QMenuCustom : public QWidget {
  Q_OBJECT

 public:
  enum MenuTheme { ThemeLight = 0, ThemeDark = 1 };
  enum RowState { StateNormal = 0, StateHover = 1, StatePressed = 2, StateDisabled = 3 };

  QMenuCustom(QWidget *parent, int shadowBlurRadius, QMargins shadowMargins);
  ~QMenuCustom() override;

  // Rows.
  QActionCustom *addAction(const QString &text);
  QActionCustom *addAction(const QString &iconPath, int rows, int columns, int column, QString text,
                           bool statesInColumns);
  QActionCustom *addAction(const QIcon &icon, QString text);
  QActionCustom *addAction(QRect rect, QString imagePath, int rows, int columns, int row,
                           int column, int checkedRow, int checkedColumn);
  QActionCustom *addSeparator();
  QActionCustom *addMenu(QMenuCustom *menu);
  QMenuCustom *addMenu(const QString &text);
  QMenuCustom *addMenu(const QIcon &icon, const QString &text);
  QActionCustom *appendWidgetForAction(QWidget *widget, int height);
  void updateOutWidgetWidth(QActionCustom *row);

  bool isEmpty() const { return normalRows.isEmpty(); }
  QList<QActionCustom *> actions() const { return allRows; }
  QActionCustom *currentAction() const;
  void setCurrentIndex(int index) { currentIndex = index; }

  // Settings.
  void setShowAcitonsCounts(int count);
  int showAcitonsCount() const { return visibleRows; }
  void setItemHeight(int height);
  int itemHeight() const { return rowHeight; }
  void setItemWidth(int width);
  int itemWidth() const { return rowWidth; }
  int getItemWidth() const { return rowWidth; }
  void setItemSpacing(int spacing);
  int itemSpacing() const { return rowSpacing; }
  void setIconSize(const QSize &size) { rowIconSize = size; }
  QSize iconSize() const { return rowIconSize; }
  void setFont(const QFont &font) { rowFont = font; }
  QFont font() const { return rowFont; }
  void setWidth(int width);
  void setHeight(int height);
  void setSize(const QSize &size);
  void setFixedSize(const QSize &size) { setSize(size); }
  int width() const { return fixedWidth >= 0 ? fixedWidth : QWidget::width(); }
  int height() const { return fixedHeight >= 0 ? fixedHeight : QWidget::height(); }
  void setInsideMargins(int left, int top, int right, int bottom);
  void setInsideMargins(const QMargins &margins);
  QMargins insideMargins() const { return inside; }
  int leftInsideMargin() const { return inside.left(); }
  int rightInsideMargin() const { return inside.right(); }
  QMargins shadowMargins() const { return shadow; }
  void setUpDownArrowVisible(bool visible) { arrowsVisible = visible; }
  bool upDownArrowVisible() const { return arrowsVisible; }
  void setNoIconWithLeftSpacing(int spacing) { noIconLeftSpacing = spacing; }
  int getNoIconLeftSpacing() const { return noIconLeftSpacing; }
  void setIconLeftAndRightSpacing(int left, int right);
  int iconLeftSpacing() const { return iconLeft; }
  int iconRightSpacing() const { return iconRight; }
  void setToolTipVisible(bool visible) { toolTips = visible; }
  bool toolTipVisible() const { return toolTips; }
  void setMaxActionWidth(int width);
  int getMaxActionWidth() const { return maxActionWidth; }
  int getMaxTextWidth() const { return maxTextWidth; }
  void setMaxTextWidth(int width) { maxTextWidth = width; }
  void setAutoHideOnLostFocus(bool autoHide);
  bool autoHideOnLostFocus() const { return autoHide; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabledFlag; }
  bool isKeptShown() const { return keepShown; }

  // Colours and theme.
  void setTheme(MenuTheme theme);
  int theme() const { return menuTheme; }
  void setColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                const QColor &disabled);
  void setBackgroundColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                          const QColor &disabled);
  void setDisableTextColor(const QColor &color) { textColors[StateDisabled] = color; }
  QColor textColor(int state) const;
  QColor backgroundColor(int state) const;
  int rowInset() const { return oddScale ? 1 : 0; }

  // Child menus.
  bool isChildMenu() const { return parentAction != nullptr; }
  QMenuCustom *parentMenu() const;
  QActionCustom *parentRow() const { return parentAction; }
  void setParentRow(QActionCustom *row) { parentAction = row; }
  QMenuCustom *openChildMenu() const { return openChild; }
  void setOpenChildMenu(QMenuCustom *menu) { openChild = menu; }

  // Placement and scrolling.
  void move(int x, int y);
  void move(const QPoint &point);
  void adjustPos(QPoint point);
  bool hasVBar() const { return scrolls; }
  void scrollToSelected();
  bool containsGlobalPosInContent(const QPoint &global) const;
  bool containsGlobalPosInVisibleMenuTree(const QPoint &global) const;
  QScrollArea *scrollArea() const { return area; }
  QWidget *frameWidget() const { return frame; }
  QWidget *upStrip() const { return upWidget; }
  QWidget *downStrip() const { return downWidget; }

 signals:
  void signalWillClose();
  void signalModeSelected(int model);

 public slots:
  void onSelectChanged();
  int exec(const QPoint &point);
  int exec();
  void slot_keep_show(bool keepShow) { keepShown = keepShow; }
  void slot_clicked_btn_up();
  void slot_clicked_btn_down();

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  QActionCustom *newRow();
  void setUpRow(QActionCustom *row);
  void createArrowStrips();
  QWidget *createStrip(const QString &name, int column, QImageButton **button);
  QString stripPicture() const;
  void updateSize();
  void applyBackgroundRules(bool frameOnly);
  void scrollBy(int delta);
  int runLoop();
  QRect parentRowBand() const;

  QWidget *frame = nullptr;
  QVBoxLayout *frameLayout = nullptr;
  QWidget *container = nullptr;
  QScrollArea *area = nullptr;
  QWidget *content = nullptr;
  QVBoxLayout *contentLayout = nullptr;
  ScrollController *scrollController = nullptr;
  QWidget *upWidget = nullptr;
  QWidget *downWidget = nullptr;
  QImageButton *upButton = nullptr;
  QImageButton *downButton = nullptr;
  std::unique_ptr<QEventLoop> loop;

  QList<QActionCustom *> normalRows;
  QList<QActionCustom *> separatorRows;
  QList<QActionCustom *> allRows;
  int currentIndex = -1;

  int visibleRows = 9;
  int rowHeight = 36;
  int rowWidth = 0;
  QSize rowIconSize{-1, -1};
  QFont rowFont;
  int fixedWidth = -1;
  int fixedHeight = -1;
  QMargins inside;
  int rowSpacing = 0;
  bool arrowsVisible = true;
  int noIconLeftSpacing = -1;
  int iconLeft = -1;
  int iconRight = -1;
  bool toolTips = false;
  int maxActionWidth = 172;
  int maxTextWidth = 0;
  bool autoHide = false;
  bool keepShown = false;
  bool enabledFlag = true;
  int menuTheme = ThemeLight;
  QColor textColors[4];
  QColor backgroundColors[4];
  bool placeAtCursor = true;
  QPoint cursorAtConstruction;
  QActionCustom *parentAction = nullptr;
  QPointer<QMenuCustom> openChild;
  bool oddScale = false;
  bool firstShowDone = false;
  bool pointerWasInside = false;
  bool scrolls = false;
  int blurRadius;
  QMargins shadow;
};
