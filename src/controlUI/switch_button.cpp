#include "controlUI/switch_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
template <typename T>
void store(T &member, const T &value) {
  if (member != value) member = value;
}
}  // namespace

QSwitchButton::QSwitchButton(QWidget *parent) : QWidget(parent) {
  animation.setDuration(200);
  setMouseTracking(true);
  connect(&animation, &QVariantAnimation::valueChanged, this,
          &QSwitchButton::onSliderPositionChange);
}

void QSwitchButton::setText(const QString &value) { store(text, value); }
void QSwitchButton::setBgColorHover(const QColor &value) { store(bgColorHover, value); }
void QSwitchButton::setButtonBgColorOff(const QColor &value) { store(trackOff, value); }
void QSwitchButton::setButtonBgColorOn(const QColor &value) { store(trackOn, value); }
void QSwitchButton::setSliderColorOff(const QColor &value) { store(knobOff, value); }
void QSwitchButton::setSliderColorOn(const QColor &value) { store(knobOn, value); }
void QSwitchButton::setButtonPadding(int value) { store(padding, value); }
void QSwitchButton::setButtonWidth(int value) { store(buttonWidth, value); }
void QSwitchButton::setButtonHeight(int value) { store(buttonHeight, value); }
void QSwitchButton::setSpacing(int value) { store(spacing, value); }

void QSwitchButton::setChecked(bool on) {
  if (on == checked) return;
  checked = on;
  emit toggled(on);
  doSwitchAnimation();
}

void QSwitchButton::doSwitchAnimation() {
  // A toggle during a slide turns the knob back from where it stands.
  if (animation.state() == QAbstractAnimation::Running) animation.pause();
  animation.setDirection(checked ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  if (animation.state() == QAbstractAnimation::Paused) {
    animation.resume();
  } else {
    animation.start();
  }
}

void QSwitchButton::setHover(bool on) {
  if (on == hover) return;
  hover = on;
  update();
}

void QSwitchButton::onSliderPositionChange() { update(); }

QSize QSwitchButton::textSize() const {
  return text.isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, text);
}

QSize QSwitchButton::minimumSizeHint() const {
  ensurePolished();
  const QSize ts = textSize();
  const QMargins m = contentsMargins();
  const int w = buttonWidth + (text.isEmpty() ? 0 : ts.width() + spacing) + m.left() + m.right();
  const int h = qMax(buttonHeight, text.isEmpty() ? 0 : ts.height()) + m.top() + m.bottom();
  return {w, h};
}

QSize QSwitchButton::sizeHint() const { return minimumSizeHint(); }

void QSwitchButton::calcGeometry() {
  const bool firstPass = trackRect.isNull();
  const int top = (height() - buttonHeight) / 2;
  int left = 0;
  if (!text.isEmpty()) {
    const QSize ts = textSize();
    const int tx = (width() - ts.width() - spacing - buttonWidth) / 2;
    textRect = QRect(tx, (height() - ts.height()) / 2, ts.width(), ts.height());
    left = textRect.right() + spacing;
  } else {
    textRect = QRect();
    left = (width() - buttonWidth) / 2;
  }
  trackRect = QRect(left, top, buttonWidth, buttonHeight);
  const int diameter = buttonHeight - 2 * padding;
  knobRect = QRect(trackRect.left() + padding, trackRect.top() + padding, diameter, diameter);
  animation.setStartValue(trackRect.left() + padding);
  animation.setEndValue(trackRect.right() - padding - diameter);
  // Outside a slide the knob stands at the side of the state. A state set before the first
  // pass started a slide without ends; it must not play out from the widget's left edge.
  if (firstPass) animation.stop();
  if (animation.state() == QAbstractAnimation::Stopped) {
    animation.setCurrentTime(checked ? animation.duration() : 0);
  }
}

QRect QSwitchButton::knobArea() const {
  QRect knob = knobRect;
  knob.moveLeft(animation.currentValue().toInt());
  return knob;
}

bool QSwitchButton::event(QEvent *event) {
  if (event->type() == QEvent::Polish) calcGeometry();
  return QWidget::event(event);
}

void QSwitchButton::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  calcGeometry();
}

void QSwitchButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hover && bgColorHover.isValid()) painter.fillRect(rect(), bgColorHover);
  if (!text.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::TextSingleLine, text);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(checked ? trackOn : trackOff);
  const qreal r = trackRect.height() / 2.0;
  painter.drawRoundedRect(trackRect, r, r);
  painter.setBrush(checked ? knobOn : knobOff);
  painter.drawEllipse(knobArea());
}

void QSwitchButton::mousePressEvent(QMouseEvent *event) {
  if (!isEnabled()) return;
  if (event->button() == Qt::LeftButton) {
    pressed = true;
    event->accept();
  }
}

void QSwitchButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  if (isEnabled() && pressed && rect().contains(event->position().toPoint())) {
    setChecked(!checked);
    emit clicked(checked);
    event->accept();
  }
  pressed = false;
}

void QSwitchButton::enterEvent(QEnterEvent *event) {
  setHover(true);
  QWidget::enterEvent(event);
}

void QSwitchButton::leaveEvent(QEvent *event) {
  setHover(false);
  QWidget::leaveEvent(event);
}
