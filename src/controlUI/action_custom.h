// One row of the custom-drawn popup menu: its own rounded background, an optional state icon,
// its text (or positioned text pieces, or a picture) and an optional child-menu arrow.
#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include "qtessella/QImageHelper.h"

class QMenuCustom;

enum QActionCustomType { ActionNormal = 0, ActionSeparator = 1 };
enum QActionCustomChildMenuDirect { ChildMenuRight = 0, ChildMenuLeft = 1 };

class QActionCustom : public QWidget {
  Q_OBJECT

 public:
  struct _TextRectData {
    QRect rect;
    int flags = 0;
    QString text;
  };

  struct ContentSpacing {
    bool custom;
    int spacing1, spacing2, spacing3, spacing4;
  };

  QActionCustom(QWidget *parent, QActionCustomType type, int);

  void setIcon(const QString &path, int rows, int columns, int index, bool statesInColumns);
  void setIcon(const QIcon &icon) { plainIcon = icon; }
  void setIconSize(const QSize &size);
  QSize iconSize() const { return {iconWidth, iconHeight}; }
  void setRightArrow(const QString &path, int rows, int columns, int row, int column);
  void setRightArrow(const QIcon &icon) { arrowIcon = icon; }
  void setArrowSize(const QSize &size);
  void setNotSelectStyle() { setStyleState(0); }
  void setHoverStyle() { setStyleState(1); }
  void setClickStyle() { setStyleState(2); }
  int styleState() const { return state; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled; }
  void setCheckable(bool on) { checkable = on; }
  bool isCheckable() const { return checkable; }
  void setChecked(bool on);
  bool isChecked() const { return checked; }
  void setCheckStyle(bool on);
  void setSelected(bool on);
  void setSelected(bool on, const QString &path, int rows, int columns, int index,
                   bool statesInColumns);
  void setSelected(bool on, const QIcon &icon);
  bool isSelected() const { return selected; }
  void setText(const QString &text);
  QString text() const { return displayText; }
  QString fullText() const { return wholeText; }
  void setFont(const QFont &font) { rowFont = font; }
  QFont font() const { return rowFont; }
  void setWidth(int w);
  void setHeight(int h);
  int width() const { return rowWidth >= 0 ? rowWidth : QWidget::width(); }
  int height() const { return rowHeight >= 0 ? rowHeight : QWidget::height(); }
  QActionCustomType type() const { return rowType; }
  void setUseCustomHeight(bool on) { customHeight = on; }
  bool useCustomHeight() const { return customHeight; }
  void setChildMenuDirect(QActionCustomChildMenuDirect direction) { childDirection = direction; }
  void setMenu(QMenuCustom *menu);
  void setMenuNew(QMenuCustom *menu);
  QMenuCustom *addMenu();
  QMenuCustom *menu() const;
  // The menu this row belongs to, null for a free-standing row.
  QMenuCustom *ownerMenu() const { return parentMenu; }
  QWidget *embeddedWidget() const { return outWidget; }
  void showChildMenu();
  void setIconVisible(bool visible);
  bool iconIsVisible() const { return iconVisible; }
  void setContentSpacing(int s1, int s2, int s3, int s4);
  void setContentSpacing1(int s);
  void setContentSpacing2(int s);
  void setContentSpacing3(int s);
  void setContentSpacing4(int s);
  ContentSpacing getContentSpacing() const;
  void setOutWidget(QWidget *widget);
  void setTextsAndRect(QList<_TextRectData> pieces) { textPieces += pieces; }
  void updateTextRect();
  void setContentImage(QRect rect, QString path, int rows, int columns, int row, int column,
                       int checkedRow, int checkedColumn);
  void setData(const QVariant &value) { userData = value; }
  QVariant data() const { return userData; }

  int availableTextWidth() const { return textAvailableWidth; }
  QRect lastTextRect() const { return drawnTextRect; }
  QRect lastIconRect() const { return drawnIconRect; }
  QRect lastArrowRect() const { return drawnArrowRect; }
  QPoint lastIconCell() const { return drawnIconCell; }
  QSize arrowSize() const { return {arrowWidth, arrowHeight}; }

 signals:
  void triggered(bool checked = false);
  void toggled(bool checked);

 protected:
  bool event(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  void setStyleState(int value);
  void useCheckSprite();
  void clearSprite();
  int stateIndex(int count) const;
  int visibleIconWidth() const { return iconVisible ? iconWidth : 0; }

  QImageHelper iconSprite;
  int iconRow = -1;
  int iconColumn = -1;
  QIcon plainIcon;
  bool statesInColumns = true;
  int spriteRows = 0;
  int spriteColumns = 0;
  QImageHelper arrowSprite;
  int arrowRow = 0;
  int arrowColumn = 2;
  QIcon arrowIcon;
  QString displayText;
  QFont rowFont;
  QString wholeText;
  int state = 0;
  QMenuCustom *parentMenu = nullptr;
  // A menu deletes itself when it closes; the row must not keep a dangling one.
  QPointer<QMenuCustom> childMenu;
  bool selected = false;
  bool enabled = true;
  QActionCustomType rowType;
  bool checkable = false;
  bool checked = false;
  int rowWidth = -1;
  int rowHeight = -1;
  int iconWidth = 14;
  int iconHeight = 14;
  int arrowWidth = -1;
  int arrowHeight = -1;
  int textAvailableWidth = 0;
  int textWidth = 0;
  QVariant userData;
  bool customSpacing = false;
  int spacing1 = 8, spacing2 = 8, spacing3 = 8, spacing4 = 8;
  bool iconVisible = true;
  QWidget *outWidget = nullptr;
  QList<_TextRectData> textPieces;
  QImageHelper *contentImage = nullptr;
  QRect contentRect;
  QPoint contentCell{0, 0};
  QPoint checkedContentCell{0, 0};
  bool customHeight = false;
  QActionCustomChildMenuDirect childDirection = ChildMenuRight;
  QRect drawnTextRect;
  QRect drawnIconRect;
  QRect drawnArrowRect;
  QPoint drawnIconCell{-1, -1};
};
