#include "controlUI/push_button_hover.h"

#include <QPainter>

QPushButtonHover::QPushButtonHover(QWidget *parent) : controlui::QBaseButton(parent) {}

void QPushButtonHover::setSvg(const QString &path, const QSize &size, int rows, int columns,
                              int column, int space) {
  iconSize = size;
  image.load(path, rows, columns);
  columnIndex = column;
  spacing = space;
}

void QPushButtonHover::setText(const QString &text, int pixelSize) {
  ownText = text;
  fontPixelSize = pixelSize;
}

void QPushButtonHover::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(fontPixelSize);
  painter.setFont(font);
  const QRect iconRect(0, (height() - iconSize.height()) / 2, iconSize.width(),
                       iconSize.height());
  switch (btnState()) {
    case 1:
      image.paint(&painter, 1, columnIndex, iconRect);
      painter.setPen(QColor("#2D73FF"));
      break;
    case 2:
    case 3:
      image.paint(&painter, btnState(), columnIndex, iconRect);
      break;
    case 4:
      break;
    default:
      image.paint(&painter, 0, columnIndex, iconRect);
      painter.setPen(QColor("#212429"));
      break;
  }
  const QRect textRect(iconSize.width() + spacing, (height() - 18) / 2,
                       width() - iconSize.width() - spacing, 18);
  painter.drawText(textRect, ownText);
}
