// The library's check box: its own indicator sprite and text, its own mouse state, and
// clicks accepted over the whole icon-plus-text span.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QMargins>

#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT QCheckBoxSc : public QCheckBox {
  Q_OBJECT

 public:
  enum IconType { IconSquare = 0, IconRound = 1, IconRadio = 2 };

  QCheckBoxSc(QWidget *parent, IconType type);
  QCheckBoxSc(QWidget *parent, const QString &imagePath, int columns, int rows,
              int checkedColumn, int uncheckedColumn);

  void setIcon(IconType type);
  void setIcon(const QString &imagePath, int rows, int columns, int checkedColumn,
               int uncheckedColumn);
  void setTextColor(const QColor *colors);
  void setTextColor(const QColor &color);
  void setHtml(bool enable, int width);
  void showBackground(bool show);
  void addWidget(QWidget *widget, const QPoint &pos);
  void initParameter();

  QSize sizeHint() const override;

  int currentMouseState() const { return mouseState; }
  int currentColumn() const { return isChecked() ? checkedColumn : uncheckedColumn; }
  QRect lastIconRect() const { return iconRect; }
  QRect lastTextRect() const { return textRect; }
  QRect clickArea() const;

  int iconMargin = 0;
  int iconOffsetY = 0;
  int spacing = 5;
  int textOpacity = 255;
  QMargins clickMargins;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void updateSize();
  void setMouseState(int state);
  void measureRichText(const QRect &textArea, const QRect &contents);

  int checkedColumn = 0;
  int uncheckedColumn = 1;
  bool backgroundVisible = false;
  QColor textColors[5];
  int htmlWidth = 0;
  QRect iconRect;
  QRect textRect;
  QImageHelper image;
  int mouseState = 0;
  int rowHeight = 0;
  int appliedMinimumHeight = -1;  // the minimum height updateSize set last
};
