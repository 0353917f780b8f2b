#include "controlUI/navigate_bar.h"

#include <QPainter>

QNavigateBar::QNavigateBar(QWidget *parent) : controlui::QBaseButton(parent) {
  setFixedSize(56, 56);
}

void QNavigateBar::setSvg(const QString &path, const QSize &size, int rows, int columns,
                          int /*reserved*/, int column, int rowWhenSelected) {
  image.load(path, rows, columns);
  iconSize = size;
  columnIndex = column;
  selectedRow = rowWhenSelected;
}

int QNavigateBar::paintedRow() const {
  if (!isEnabled()) return image.row() < 4 ? 0 : 3;
  if (selected) return selectedRow;
  switch (btnState()) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return -1;
    default:
      return 0;
  }
}

void QNavigateBar::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(fontPixelSize);
  painter.setFont(font);
  const QRect iconRect((width() - iconSize.width()) / 2, 0, iconSize.width(), iconSize.height());
  const QRect captionRect(0, iconSize.height() + space, width(), 18);
  const int row = paintedRow();
  if (row >= 0) image.paint(&painter, row, columnIndex, iconRect);
  if (!isEnabled()) {
    painter.setPen(QColor("#C3C8D5"));
  } else if (selected) {
    painter.setPen(QColor("#045FF7"));
  } else if (btnState() == 1 || btnState() == 2) {
    painter.setPen(QColor("#212429"));
  } else if (btnState() == 0) {
    painter.setPen(QColor("#898E97"));
  }
  painter.drawText(captionRect, Qt::AlignCenter, caption);
}
