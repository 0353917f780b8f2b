#include "controlUI/image_button.h"

#include <algorithm>

#include "controlUI/button_pattern.h"

using Style = QImageButton::QImageButtonStyle;

Style::QImageButtonStyle(const QString &path, int rowCount, int columnCount, int column)
    : columnIndex(column), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *, const QStyleOption *option,
                        const QWidget *) const {
  const QRect r = option->rect;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setOpacity(opacity);
  const QSize cell = image.isValid() ? image.size(0, 0) : QSize(-1, -1);
  const bool ownSize = iconSize.width() >= 0 && iconSize.height() >= 0;
  const int w = ownSize ? iconSize.width() : cell.width();
  const int h = ownSize ? iconSize.height() : cell.height();
  const bool smaller = w < r.width() && h < r.height();
  QRect iconRect = r;
  if (smaller) {
    const int left = paddingX >= 0 ? paddingX : (r.width() - cell.width()) / 2;
    const int top = paddingY >= 0 ? paddingY : (r.height() - cell.height()) / 2;
    iconRect = QRect(left, top, w, h);
  }
  static constexpr int kRowOfStatus[] = {0, 1, 2, 3, 1};
  const int row = (status >= 0 && status < kStatusCount) ? kRowOfStatus[status] : 0;
  const QColor backgrounds[] = {bkNormalColor, bkHoverColor, bkPressColor, bkDisabledColor};
  if (smaller) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(backgrounds[row]);
    painter->drawRoundedRect(r, 3, 3);
  }
  if (imageVisible) {
    image.paint(painter, std::min(row, std::max(image.row() - 1, 0)), columnIndex, iconRect);
  }
  if (mask.isValid()) {
    mask.paint(painter, std::min(row, std::max(mask.row() - 1, 0)), columnIndex, r);
  }
}

QImageButton::QImageButton(QWidget *parent, QString imagePath, int rows, int columns,
                           int columnIndex)
    : QPushButton(parent), style(new QImageButtonStyle(imagePath, rows, columns, columnIndex)) {
  QWidget::setStyle(style);
  setAttribute(Qt::WA_MouseTracking);
  setFocusPolicy(Qt::NoFocus);
  installEventFilter(this);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

QImageButton::~QImageButton() { controlui::releaseStyle(this, style); }

void QImageButton::slot_opacity_changed(double op) {
  style->opacity = op;
  update();
}
void QImageButton::setImage(QString path, int rows, int columns, int columnIndex) {
  style->image.load(path, rows, columns);
  style->columnIndex = columnIndex;
  update();
}
void QImageButton::setImageIndex(int columnIndex) {
  style->columnIndex = columnIndex;
  update();
}
void QImageButton::setIconSize(QSize size) {
  style->iconSize = size;
  update();
}
void QImageButton::setMask(QString path, int rows, int columns) {
  style->mask.load(path, rows, columns);
  update();
}
void QImageButton::setBkHoverColor(QColor color) {
  style->bkHoverColor = color;
  update();
}
void QImageButton::setBkPressColor(QColor color) {
  style->bkPressColor = color;
  update();
}
void QImageButton::setPadding(int x, int y) {
  if (style == nullptr) return;
  style->paddingX = x;
  style->paddingY = y;
}
void QImageButton::setImageVisible(bool visible) {
  if (style != nullptr) style->imageVisible = visible;
}

bool QImageButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}

void QImageButton::paintEvent(QPaintEvent *event) {
  if (style == nullptr) {
    QPushButton::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  controlui::paintWithStyle(this, style, option);
}
