// A button with a strip icon and its own text that turns blue under the mouse.
#pragma once

#include "controlUI/base_button.h"
#include "qtessella/QImageHelper.h"

class QPushButtonHover : public controlui::QBaseButton {
  Q_OBJECT

 public:
  explicit QPushButtonHover(QWidget *parent = nullptr);

  void setSvg(const QString &path, const QSize &size, int rows, int columns, int column,
              int spacing);
  // Painted instead of the push button's own text.
  void setText(const QString &text, int pixelSize);
  QString hoverText() const { return ownText; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QImageHelper image;
  int columnIndex = 0;
  int spacing = 0;
  int fontPixelSize = 12;
  QSize iconSize{-1, -1};
  QString ownText;
};
