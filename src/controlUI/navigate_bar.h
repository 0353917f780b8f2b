// A square navigation button: a strip icon over a caption, blue when selected.
#pragma once

#include "controlUI/base_button.h"
#include "qtessella/QImageHelper.h"

class QNavigateBar : public controlui::QBaseButton {
  Q_OBJECT

 public:
  explicit QNavigateBar(QWidget *parent = nullptr);

  // Setters store only; the caller repaints.
  void setSelect(bool on) { selected = on; }
  void setText(const QString &value) { caption = value; }
  void setFontSize(int pixelSize) { fontPixelSize = pixelSize; }
  void setSpace(int value) { space = value; }
  // `reserved` is accepted for callers' sake and not used.
  void setSvg(const QString &path, const QSize &size, int rows, int columns, int reserved,
              int column, int selectedRow);

  // Row painted now, -1 for none.
  int paintedRow() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QImageHelper image;
  bool selected = false;
  QString caption;
  QSize iconSize{-1, -1};
  int fontPixelSize = 14;
  int space = 8;
  int columnIndex = 0;
  int selectedRow = 0;
};
