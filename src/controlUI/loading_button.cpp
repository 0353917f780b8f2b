#include "controlUI/loading_button.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

QLoadingButton::QLoadingButton(QWidget *parent) : QLoadingButton(QString(), parent) {}

QLoadingButton::QLoadingButton(const QString &text, QWidget *parent)
    : QWidget(parent), label(text) {
  spin.setStartValue(0);
  spin.setEndValue(360);
  spin.setDuration(500);
  spin.setLoopCount(-1);
  connect(&spin, &QVariantAnimation::valueChanged, this,
          &QLoadingButton::onAnimationValueChanged);
}

void QLoadingButton::repaintWhenVisible() {
  if (isVisible()) update();
}

void QLoadingButton::setText(const QString &text) {
  label = text;
  calcGeometry();
  repaintWhenVisible();
}

void QLoadingButton::setLoadingIcon(const QString &path, const QSize &size) {
  icon.load(path, 1, 1);
  iconRect.setSize(size);
  calcGeometry();
  repaintWhenVisible();
}

void QLoadingButton::setLoading(bool on) {
  if (on == loading) return;
  loading = on;
  calcGeometry();
  if (!on) {
    spin.stop();
    update();  // the last icon frame goes away at once
  } else if (isVisible()) {
    spin.start();
  }
}

QRect QLoadingButton::iconArea() const {
  return iconRect.translated(iconCenter.toPoint());
}

void QLoadingButton::setBgColorNormal(const QColor &color) {
  bgNormal = color;
  repaintWhenVisible();
}
void QLoadingButton::setBgColorHover(const QColor &color) {
  bgHover = color;
  repaintWhenVisible();
}
void QLoadingButton::setBgColorPressed(const QColor &color) {
  bgPressed = color;
  repaintWhenVisible();
}
void QLoadingButton::setBgColorDisabled(const QColor &color) {
  bgDisabled = color;
  repaintWhenVisible();
}
void QLoadingButton::setBgColors(const QColor &normal, const QColor &hoverColor,
                                 const QColor &pressedColor, const QColor &disabled) {
  bgNormal = normal;
  bgHover = hoverColor;
  bgPressed = pressedColor;
  bgDisabled = disabled;
  repaintWhenVisible();
}

void QLoadingButton::setPressed(bool on) {
  if (on == pressed) return;
  pressed = on;
  update();
}

void QLoadingButton::setHover(bool on) {
  if (on == hover) return;
  hover = on;
  update();
}

void QLoadingButton::onAnimationValueChanged() { update(); }

void QLoadingButton::calcGeometry() {
  textRect = QRect();
  if (!label.isEmpty()) {
    const QSize size = fontMetrics().size(Qt::TextSingleLine, label);
    textRect = QRect((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                     size.height());
  }
  if (!loading) return;
  const int iconWidth = iconRect.width();
  const int iconHeight = iconRect.height();
  int iconLeft = 0;
  const int iconTop = (height() - iconHeight) / 2;
  if (!label.isEmpty()) {
    iconLeft = textRect.left() - (spacing + iconWidth) / 2;
    textRect.moveLeft(iconLeft + iconWidth - 1 + spacing);
  } else {
    iconLeft = (width() - iconWidth) / 2;
  }
  iconCenter = QPointF(iconLeft + iconWidth / 2, iconTop + iconHeight / 2);
  iconRect = QRect(-(iconWidth / 2), -(iconHeight / 2), iconWidth, iconHeight);
}

bool QLoadingButton::event(QEvent *event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Polish) calcGeometry();
  return handled;
}

void QLoadingButton::mousePressEvent(QMouseEvent *event) {
  if (!isEnabled() || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  setPressed(true);
  event->accept();
}

void QLoadingButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const bool wasPressed = pressed;
  setPressed(false);
  if (isEnabled() && wasPressed && rect().contains(event->position().toPoint())) {
    emit clicked();
    event->accept();
  }
}

void QLoadingButton::enterEvent(QEnterEvent *event) {
  setHover(true);
  QWidget::enterEvent(event);
}

void QLoadingButton::leaveEvent(QEvent *event) {
  setHover(false);
  QWidget::leaveEvent(event);
}

void QLoadingButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor background = bgNormal;
  if (!isEnabled()) {
    if (bgDisabled.isValid()) background = bgDisabled;
  } else if (pressed && bgPressed.isValid()) {
    background = bgPressed;
  } else if (hover && bgHover.isValid()) {
    background = bgHover;
  }
  if (background.isValid()) {
    painter.setBrush(background);
    painter.drawRoundedRect(rect(), radius, radius);
  }
  if (!label.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::TextSingleLine, label);
  }
  if (loading && icon.isValid()) {
    painter.translate(iconCenter);
    painter.rotate(spin.currentValue().toInt());
    icon.paint(&painter, 0, 0, iconRect);
  }
}

void QLoadingButton::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  calcGeometry();
}

void QLoadingButton::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (loading) spin.start();
}

void QLoadingButton::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  spin.stop();
}
