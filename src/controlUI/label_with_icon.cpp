#include "controlUI/label_with_icon.h"

#include <QPainter>

#include "common/text_formatting.h"

QLabelWithIcon::QLabelWithIcon(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

QFont QLabelWithIcon::measureFont() const {
  return textFont.pixelSize() > 0 ? textFont : font();
}

void QLabelWithIcon::setText(const QString &text) {
  labelText = text;
  setToolTip(elide ? text : QString());
  update();
  if (centred) centre();
}

void QLabelWithIcon::placeIcon(const QRect &rect) {
  if (centred) {
    iconArea = QRect(iconArea.topLeft(), rect.size());
  } else {
    iconArea = rect;
  }
}

void QLabelWithIcon::setIcon(const QPixmap &pixmap, const QRect &rect) {
  iconPixmap = pixmap;
  placeIcon(rect);
  update();
}

void QLabelWithIcon::setIcon(const QString &path, int rows, int columns, int row, int column,
                             const QRect &rect) {
  if (path != sheetPath) {
    sheetPath = path;
    sheet.load(path, rows, columns);
  }
  sheetRow = row;
  sheetColumn = column;
  placeIcon(rect);
  update();
}

void QLabelWithIcon::setIconRect(const QRect &rect) {
  iconArea = rect;
  update();
}

void QLabelWithIcon::setElide(bool on) {
  if (on == elide) return;
  elide = on;
  update();
}

void QLabelWithIcon::setVertical(bool on) {
  vertical = on;
  update();
}
void QLabelWithIcon::setBorderRadius(int radius) {
  borderRadius = radius;
  update();
}
void QLabelWithIcon::setFont(const QFont &font) {
  textFont = font;
  update();
}
void QLabelWithIcon::setTextColor(const QColor &color) {
  textColor = color;
  update();
}
void QLabelWithIcon::setBkColor(const QColor &color) {
  backgroundColor = color;
  update();
}

void QLabelWithIcon::setAlignHCenter(bool on) {
  centred = on;
  if (on) centre();
}

void QLabelWithIcon::centre() {
  const int maxWidth = maximumWidth();
  const int iconWidth = iconArea.width();
  if (vertical) {
    iconArea.moveLeft(maxWidth / 2 - iconWidth / 2);
    return;
  }
  QString estimate = labelText;
  if (elide) {
    const QFontMetrics metrics(measureFont());
    const int room = qMin(qMax(metrics.horizontalAdvance(labelText), minimumWidth()),
                          maxWidth - iconWidth - midSpace) +
                     fontMetrics().horizontalAdvance(QStringLiteral("..."));
    estimate = metrics.elidedText(labelText, Qt::ElideRight, room);
  }
  const int textWidth = getTextWidth(font(), estimate);
  iconArea.moveLeft(maxWidth / 2 - (iconWidth + textWidth + midSpace) / 2);
}

QRect QLabelWithIcon::textRect() const {
  QRect area = rect();
  if (vertical) {
    area.setTop(iconArea.bottom() + midSpace);
  } else {
    area.setLeft(iconArea.right() + midSpace);
  }
  return area;
}

QString QLabelWithIcon::shownText() const {
  if (!elide || wordWrap()) return labelText;
  const QFontMetrics metrics(measureFont());
  const int room =
      qMin(qMax(metrics.horizontalAdvance(labelText), minimumWidth()), textRect().width());
  return metrics.elidedText(labelText, Qt::ElideRight, room);
}

void QLabelWithIcon::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (backgroundColor.isValid()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor);
    if (borderRadius > 0) {
      painter.drawRoundedRect(rect(), borderRadius, borderRadius);
    } else {
      painter.drawRect(rect());
    }
  }
  if (!iconPixmap.isNull()) {
    painter.drawPixmap(iconArea, iconPixmap);
  } else if (sheet.isValid()) {
    sheet.paint(&painter, sheetRow, sheetColumn, iconArea);
  }
  painter.setPen(textColor.isValid() ? QPen(textColor) : QPen(palette().color(foregroundRole())));
  if (textFont.pixelSize() > 0) painter.setFont(textFont);
  int flags = 0;
  if (wordWrap()) {
    flags = Qt::TextWordWrap | (vertical ? Qt::AlignHCenter : Qt::AlignVCenter);
  } else {
    flags = vertical ? Qt::AlignHCenter : Qt::AlignVCenter;
  }
  painter.drawText(textRect(), flags, shownText());
}
