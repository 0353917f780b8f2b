// A label that paints itself: an optional rounded background, an icon (a pixmap or one cell
// of an image sheet) in a rectangle the caller chooses, and a text beside or below it, cut to
// the room left; the icon-and-text group can be centred in the maximum width.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>

#include "qtessella/QImageHelper.h"

class QLabelWithIcon : public QLabel {
 public:
  explicit QLabelWithIcon(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

  void setText(const QString &text);
  QString text() const { return labelText; }
  void setIcon(const QPixmap &pixmap, const QRect &rect);
  // A sheet already loaded from `path` keeps its split.
  void setIcon(const QString &path, int rows, int columns, int row, int column, const QRect &rect);
  void setIconRect(const QRect &rect);
  QRect iconRect() const { return iconArea; }
  void setMidSpace(int space) { midSpace = space; }
  void setElide(bool on);
  void setVertical(bool on);
  void setBorderRadius(int radius);
  // Only a font with a pixel size is used; the widget's own font stays as it is.
  void setFont(const QFont &font);
  void setTextColor(const QColor &color);
  void setBkColor(const QColor &color);
  void setAlignHCenter(bool on);

  // Where the text is drawn and what of it shows at the current size.
  QRect textRect() const;
  QString shownText() const;
  int sheetRows() const { return sheet.row(); }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QFont measureFont() const;
  void placeIcon(const QRect &rect);
  void centre();

  bool elide = true;
  QPixmap iconPixmap;
  QRect iconArea;
  int midSpace = 6;
  QString labelText;
  QFont textFont;
  QColor textColor;
  QColor backgroundColor;
  QImageHelper sheet;
  QString sheetPath;
  int sheetRow = 0;
  int sheetColumn = 0;
  int borderRadius = 2;
  bool vertical = false;
  bool centred = false;
};
