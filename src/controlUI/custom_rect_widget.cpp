#include "controlUI/custom_rect_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "qtessella/CRenderEngine.h"

namespace {
constexpr int kHandle = 8;
constexpr int kSmallestSide = 50;  // a drag never makes a side this short or shorter

int roundHalfAway(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

QCustomRectWidget::QCustomRectWidget(QRect limit, QWidget *parent)
    : QWidget(parent), limitRect(limit), container(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_MouseTracking);
  setAutoFillBackground(false);
}

void QCustomRectWidget::setShowRectSize(bool show, QSize size) {
  showRectSize = show;
  if (size.width() >= 1 && size.height() >= 1) sourceSize = size;
}

void QCustomRectWidget::resetPos() {
  if (!limitRect.isValid() && container != nullptr) {
    limitRect = QRect(0, 0, container->width(), container->height());
  }
  if (limitRect.isValid()) {
    const int w = limitRect.width();
    const int h = limitRect.height();
    setFixedSize(w / 2, h / 2);
    move(limitRect.left() + w / 4, limitRect.top() + h / 4);
  } else {
    setFixedSize(100, 50);
  }
  emit signalRectChanged(geometry());
}

void QCustomRectWidget::showEvent(QShowEvent *event) {
  if (preserveSelection && shownOnce) {
    emit signalRectChanged(geometry());
  } else {
    resetPos();
  }
  shownOnce = true;
  QWidget::showEvent(event);
}

void QCustomRectWidget::slot_limit_rect_changed(QRect limit) {
  if (limit == limitRect) return;
  if (limit.width() < 1 || limit.height() < 1) return;
  const QRect old = limitRect;
  if (preserveSelection && shownOnce && old.isValid() && width() > 0 && height() > 0) {
    limitRect = limit;
    const auto scaledSide = [](int side, int oldSide, int newSide) {
      const int value = std::min(roundHalfAway(double(side) / oldSide * newSide), newSide);
      return value <= 1 ? 1 : value;
    };
    const int w = scaledSide(width(), old.width(), limit.width());
    const int h = scaledSide(height(), old.height(), limit.height());
    const auto scaledPos = [](int pos, int oldStart, int oldSide, int newStart, int newSide,
                              int newEnd, int side) {
      const int value = roundHalfAway(double(pos - oldStart) / oldSide * newSide) + newStart;
      return std::max(std::min(value, newEnd + 1 - side), newStart);
    };
    const int x = scaledPos(this->x(), old.left(), old.width(), limit.left(), limit.width(),
                            limit.right(), w);
    const int y = scaledPos(this->y(), old.top(), old.height(), limit.top(), limit.height(),
                            limit.bottom(), h);
    setFixedSize(w, h);
    move(x, y);
    emit signalRectChanged(geometry());
    return;
  }
  limitRect = limit;
  resetPos();
}

void QCustomRectWidget::applySideValue(int value, bool horizontal) {
  int side = value;
  if (sourceSizeValid()) {
    const float limitSide = horizontal ? limitRect.width() : limitRect.height();
    const float sourceSide = horizontal ? sourceSize.width() : sourceSize.height();
    side = static_cast<int>(std::lround(value * limitSide / sourceSide));
  }
  if (side == (horizontal ? width() : height())) return;
  const QRect wanted = horizontal ? QRect(pos(), QSize(side, height()))
                                  : QRect(pos(), QSize(width(), side));
  setFixedSize(wanted.intersected(limitRect).size());
  emit signalRectChanged(geometry());
}

void QCustomRectWidget::slot_width_value_changed(int value) { applySideValue(value, true); }
void QCustomRectWidget::slot_height_value_changed(int value) { applySideValue(value, false); }

QRect QCustomRectWidget::handleRect(int control) const {
  const int a = width() / 2 - 4;
  const int b = height() / 2 - 4;
  switch (control) {
    case ControlTopLeft:
      return {0, 0, kHandle, kHandle};
    case ControlTop:
      return {a, 0, kHandle, kHandle};
    case ControlTopRight:
      return {2 * a, 0, kHandle, kHandle};
    case ControlRight:
      return {2 * a, b, kHandle, kHandle};
    case ControlBottomRight:
      return {2 * a, 2 * b, kHandle, kHandle};
    case ControlBottom:
      return {a, 2 * b, kHandle, kHandle};
    case ControlBottomLeft:
      return {0, 2 * b, kHandle, kHandle};
    case ControlLeft:
      return {0, b, kHandle, kHandle};
    default:
      return {};
  }
}

int QCustomRectWidget::getMouseControlTypeByPos(QPoint pos) const {
  for (int control = ControlTopLeft; control <= ControlLeft; ++control) {
    if (handleRect(control).contains(pos)) return control;
  }
  return ControlMove;
}

void QCustomRectWidget::mousePressEvent(QMouseEvent *event) {
  if (!pressed) {
    pressed = true;
    controlType = getMouseControlTypeByPos(event->position().toPoint());
    lastGlobalPos = event->globalPosition().toPoint();
  }
  QWidget::mousePressEvent(event);
}

void QCustomRectWidget::moveStep(int dx, int dy) {
  const QRect horizontal = geometry().translated(dx, 0);
  if (limitRect.contains(horizontal)) {
    move(horizontal.topLeft());
    emit signalRectChanged(geometry());
  }
  const QRect vertical = geometry().translated(0, dy);
  if (limitRect.contains(vertical)) {
    move(vertical.topLeft());
    emit signalRectChanged(geometry());
  }
}

void QCustomRectWidget::resizeStep(int dx, int dy) {
  int left = geometry().left();
  int top = geometry().top();
  int right = geometry().right();
  int bottom = geometry().bottom();
  switch (controlType) {
    case ControlTopLeft:
      left += dx, top += dy;
      break;
    case ControlTop:
      top += dy;
      break;
    case ControlTopRight:
      right += dx, top += dy;
      break;
    case ControlRight:
      right += dx;
      break;
    case ControlBottomRight:
      right += dx, bottom += dy;
      break;
    case ControlBottom:
      bottom += dy;
      break;
    case ControlBottomLeft:
      left += dx, bottom += dy;
      break;
    case ControlLeft:
      left += dx;
      break;
    default:
      return;
  }
  const QRect wanted(QPoint(left, top), QPoint(right, bottom));
  if (!limitRect.contains(wanted) || wanted.width() <= kSmallestSide) return;
  move(wanted.left(), y());
  setFixedWidth(wanted.width());
  if (wanted.height() > kSmallestSide) {
    move(x(), wanted.top());
    setFixedHeight(wanted.height());
  }
  emit signalRectChanged(wanted);
}

void QCustomRectWidget::mouseMoveEvent(QMouseEvent *event) {
  const QPoint global = event->globalPosition().toPoint();
  if (pressed && controlType != ControlNone) {
    const QPoint step = global - lastGlobalPos;
    if (controlType == ControlMove) {
      moveStep(step.x(), step.y());
    } else {
      resizeStep(step.x(), step.y());
    }
    lastGlobalPos = global;
  } else if (!pressed) {
    static const Qt::CursorShape kCursors[] = {
        Qt::ArrowCursor,    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,  Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,  Qt::SizeAllCursor};
    setCursor(kCursors[getMouseControlTypeByPos(event->position().toPoint())]);
  }
  QWidget::mouseMoveEvent(event);
}

void QCustomRectWidget::mouseReleaseEvent(QMouseEvent *event) {
  if (pressed) {
    pressed = false;
    emit signalRectChangedFinish(geometry());
  }
  QWidget::mouseReleaseEvent(event);
}

QString QCustomRectWidget::sizeLabelText() const {
  const float scale = sourceSizeValid() && limitRect.width() > 0
                          ? float(sourceSize.width()) / float(limitRect.width())
                          : 1.0f;
  const auto shown = [scale](int side) {
    return QString::number(static_cast<double>(std::lround(side * scale)), 'g', 6);
  };
  return QStringLiteral("%1*%2").arg(shown(width()), shown(height()));
}

void QCustomRectWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const double r = painter.device()->devicePixelRatioF();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(borderColor, 1));
  painter.setBrush(backgroundColor);
  painter.drawRect(QRectF(0.5 / r, 0.5 / r, std::round(width() * r) / r - 1 / r,
                          std::round(height() * r) / r - 1 / r));
  if (showRectSize) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#212429"));
    const QRect label(6, 6, 80, 24);
    painter.drawRoundedRect(label, 2, 2);
    painter.setPen(QColor("#FFFFFF"));
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    QString text = sizeLabelText();
    QRect used;
    CRenderEngine::DrawText(painter, text, label, used, Qt::AlignCenter, false);
  }
  drawHandle(&painter);
}

void QCustomRectWidget::drawHandle(QPainter *painter) {
  painter->setPen(Qt::NoPen);
  painter->setBrush(borderColor);
  for (int control = ControlTopLeft; control <= ControlLeft; ++control) {
    painter->drawRect(handleRect(control));
  }
}
