#include "controlUI/image_btn.h"

#include <QPainter>

QImageBtn::QImageBtn(QWidget *parent) : controlui::QBaseButton(parent) {}

QImageBtn::QImageBtn(const QString &path, QWidget *parent) : controlui::QBaseButton(parent) {
  image.load(path, 4, 1);
}

void QImageBtn::setSvg(const QString &path) {
  image.load(path, 4, 1);
  update();
}

void QImageBtn::setSvg(const QString &path, int rows, int columns, int column) {
  stripRows = rows;
  stripColumns = columns;
  columnIndex = column;
  image.load(path, rows, columns);
  update();
}

void QImageBtn::setIconSize(const QSize &size, Qt::AlignmentFlag align) {
  iconSize = size;
  iconAlign = align;
  update();
}

void QImageBtn::setStatus(bool followsState) { statusMode = followsState; }

void QImageBtn::setChecked(bool outline) {
  checkedOutline = outline;
  update();
}

QRect QImageBtn::iconTarget() const {
  if (iconSize.width() > 0 && iconSize.height() > 0 && iconAlign == Qt::AlignCenter) {
    return {width() / 2 - iconSize.width() / 2, height() / 2 - iconSize.height() / 2,
            iconSize.width(), iconSize.height()};
  }
  return rect();
}

int QImageBtn::paintedRow() const {
  if (!isEnabled()) {
    // A strip of one column with no disabled row keeps its normal look.
    return (stripColumns == 1 && stripRows <= 3 && columnIndex == 0) ? 0 : 3;
  }
  if (!statusMode) return 0;
  switch (btnState()) {
    case 1:
    case 2:
    case 3:
      return btnState();
    case 4:
      return -1;
    default:
      return 0;
  }
}

void QImageBtn::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRect target = iconTarget();
  const int row = paintedRow();
  if (row >= 0) image.paint(&painter, row, columnIndex, target);
  if (isEnabled() && !statusMode && checkedOutline) {
    painter.setPen(QPen(QColor("#C3C8D5"), 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Anchored at the button's origin, even when the icon is centred.
    painter.drawRoundedRect(QRect(QPoint(0, 0), target.size()), 2, 2);
  }
}
