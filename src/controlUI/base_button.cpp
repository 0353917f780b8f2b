#include "controlUI/base_button.h"

#include <QMouseEvent>
#include <QToolTip>

namespace controlui {

QBaseButton::QBaseButton(QWidget *parent) : QPushButton(parent) { installEventFilter(this); }

QBaseButton::QBaseButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {
  installEventFilter(this);
}

void QBaseButton::setBtnState(int value) {
  if (value == state) return;
  state = value;
  update();
}

bool QBaseButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && (event->type() == QEvent::MouseButtonPress ||
                          event->type() == QEvent::MouseButtonRelease)) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton) {
      setBtnState(event->type() == QEvent::MouseButtonPress ? 2 : 1);
    }
  }
  return QPushButton::eventFilter(watched, event);
}

void QBaseButton::focusOutEvent(QFocusEvent *event) {
  setBtnState(0);
  QPushButton::focusOutEvent(event);
}

void QBaseButton::enterEvent(QEnterEvent *event) {
  setBtnState(1);
  // Beside the button's right edge, a fifth of its height down; an empty tip hides any shown.
  const QPoint at = mapToGlobal(QPoint(width(), static_cast<int>(0.2 * height())));
  QToolTip::showText(at, toolTip(), this);
  QPushButton::enterEvent(event);
}

void QBaseButton::leaveEvent(QEvent *event) {
  setBtnState(0);
  QToolTip::hideText();
  QPushButton::leaveEvent(event);
}

}  // namespace controlui
