#include "controlUI/zeph_line_edit_password_display.h"

#include <QKeyEvent>

QZephLineEditPasswordDisplay::QZephLineEditPasswordDisplay(QWidget *parent)
    : QZephLineEditPassword(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

void QZephLineEditPasswordDisplay::mousePressEvent(QMouseEvent *event) { event->accept(); }
void QZephLineEditPasswordDisplay::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void QZephLineEditPasswordDisplay::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void QZephLineEditPasswordDisplay::contextMenuEvent(QContextMenuEvent *event) { event->accept(); }
void QZephLineEditPasswordDisplay::inputMethodEvent(QInputMethodEvent *event) { event->accept(); }

void QZephLineEditPasswordDisplay::keyPressEvent(QKeyEvent *event) {
  // Navigation and the library's copy rules only; nothing is typed.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
      QLineEditSc::keyPressEvent(event);
      return;
    default:
      break;
  }
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
    QLineEditSc::keyPressEvent(event);
    return;
  }
  event->accept();
}

void QZephLineEditPasswordDisplay::focusInEvent(QFocusEvent *event) {
  event->accept();
  clearFocus();
}
