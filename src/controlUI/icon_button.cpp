#include "controlUI/icon_button.h"

#include <QPainter>

QIconButton::QIconButton(QWidget *parent) : controlui::QBaseButton(parent) {}

void QIconButton::setSvgIcon(const QString &path, const QSize &size) {
  setSvgIcon(path, size, 4, 1);
}

void QIconButton::setSvgIcon(const QString &path, const QSize &size, int rows, int columns) {
  iconSize = size;
  image.load(path, rows, columns);
}

void QIconButton::setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                               const QColor &disabled, const QColor &fifth) {
  colors[0] = normal;
  colors[1] = hover;
  colors[2] = pressed;
  colors[3] = disabled;
  colors[4] = fifth;
}

void QIconButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  const QRect iconRect(0, (height() - iconSize.height()) / 2, iconSize.width(),
                       iconSize.height());
  const QRect textRect(QPoint(iconSize.width() + 5, 0), rect().bottomRight());
  int row = 0;
  if (!isEnabled()) {
    row = 3;
  } else if (btnState() >= 1 && btnState() <= 4) {
    row = btnState();
  }
  if (row != 4) {
    image.paint(&painter, row, 0, iconRect);
    painter.setPen(colors[row]);
  }
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}
