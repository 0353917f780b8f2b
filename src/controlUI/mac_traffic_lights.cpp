#include "controlUI/mac_traffic_lights.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kAllButtons = 7;
constexpr int kButtonCount = 3;
constexpr int kFullScreenColumn = 3;
enum Row { RowPlain = 0, RowHover = 1, RowPressed = 2, RowDisabled = 3 };
}  // namespace

QMacTrafficLights::QMacTrafficLights(QWidget *parent, int mask)
    : QWidget(parent),
      strip(QStringLiteral(":/Img/res/btn_mac_titlebar_48x48.svg"), 4, 4),
      visibleMask(mask & kAllButtons) {
  const int cellWidth = strip.width(0, 0);
  const int cellHeight = strip.height(0, 0);
  if (cellWidth > 0 && cellHeight > 0) side = std::min(cellWidth, cellHeight);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(sizeHint());
}

void QMacTrafficLights::refit() {
  setFixedSize(sizeHint());
  update();
}

void QMacTrafficLights::setButtonsVisible(int mask) {
  mask &= kAllButtons;
  if (mask == visibleMask) return;
  visibleMask = mask;
  if (!isIndexVisible(pressedIndex)) pressedIndex = -1;
  refit();
}

void QMacTrafficLights::setButtonVisible(ButtonMask button, bool visible) {
  setButtonsVisible(visible ? (visibleMask | button) : (visibleMask & ~button));
}

bool QMacTrafficLights::isIndexVisible(int index) const {
  return index >= 0 && index < kButtonCount && (visibleMask & (1 << index)) != 0;
}

void QMacTrafficLights::setButtonsEnabled(int mask) {
  enabledMask = mask & kAllButtons;
  if (!isIndexEnabled(pressedIndex)) pressedIndex = -1;
  update();
}

void QMacTrafficLights::setButtonEnabled(ButtonMask button, bool enabled) {
  setButtonsEnabled(enabled ? (enabledMask | button) : (enabledMask & ~button));
}

bool QMacTrafficLights::isIndexEnabled(int index) const {
  return index >= 0 && index < kButtonCount && (enabledMask & (1 << index)) != 0;
}

void QMacTrafficLights::setButtonSize(int size) {
  side = std::max(1, size);
  refit();
}

void QMacTrafficLights::setSpacing(int spacing) {
  gap = std::max(0, spacing);
  refit();
}

void QMacTrafficLights::setFullScreen(bool on) {
  if (fullScreen == on) return;
  fullScreen = on;
  update();
}

int QMacTrafficLights::visibleCount() const {
  int count = 0;
  for (int i = 0; i < kButtonCount; ++i) count += isIndexVisible(i) ? 1 : 0;
  return count;
}

int QMacTrafficLights::visualIndexFor(int index) const {
  if (!isIndexVisible(index)) return -1;
  int position = 0;
  for (int i = 0; i < index; ++i) position += isIndexVisible(i) ? 1 : 0;
  return position;
}

QRect QMacTrafficLights::buttonRect(int index) const {
  const int position = visualIndexFor(index);
  if (position < 0) return {};
  return {position * (side + gap), 0, side, side};
}

int QMacTrafficLights::hitTest(const QPoint &point) const {
  for (int i = 0; i < kButtonCount; ++i) {
    if (isIndexEnabled(i) && buttonRect(i).contains(point)) return i;
  }
  return -1;
}

QPoint QMacTrafficLights::cellFor(int index) const {
  int row = RowPlain;
  if (!isEnabled() || !isIndexEnabled(index)) {
    row = RowDisabled;
  } else if (index == pressedIndex) {
    row = RowPressed;
  } else if (hovered) {
    row = RowHover;
  }
  const int column = index == 2 && fullScreen ? kFullScreenColumn : index;
  return {column, row};
}

QSize QMacTrafficLights::sizeHint() const {
  const int count = visibleCount();
  if (count == 0) return {0, 0};
  return {count * side + gap * (count - 1), side};
}

QSize QMacTrafficLights::minimumSizeHint() const { return sizeHint(); }

void QMacTrafficLights::paintEvent(QPaintEvent *) {
  if (autoAction && window() != nullptr) fullScreen = window()->isFullScreen();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < kButtonCount; ++i) {
    const QRect target = buttonRect(i);
    if (!target.isValid()) continue;
    const QPoint cell = cellFor(i);
    strip.paint(&painter, cell.y(), cell.x(), target, QRect(0, 0, -1, -1) /* no clip */);
  }
}

void QMacTrafficLights::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    pressedIndex = hitTest(event->position().toPoint());
    update();
  }
  QWidget::mousePressEvent(event);
}

void QMacTrafficLights::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const int pressed = pressedIndex;
  pressedIndex = -1;
  update();
  QWidget::mouseReleaseEvent(event);
  if (pressed >= 0 && isIndexEnabled(pressed) && hitTest(event->position().toPoint()) == pressed) {
    activate(pressed);
  }
}

void QMacTrafficLights::activate(int index) {
  QWidget *target = window();
  switch (index) {
    case 0:
      emit signalCloseClicked();
      if (autoAction && target != nullptr) target->close();
      break;
    case 1:
      emit signalMinClicked();
      if (autoAction && target != nullptr) target->showMinimized();
      break;
    case 2:
      emit signalFullScreenClicked();
      if (autoAction && target != nullptr) {
        if (target->isFullScreen()) {
          target->showNormal();
        } else {
          target->showFullScreen();
        }
        setFullScreen(target->isFullScreen());
        update();
      }
      break;
    default:
      break;
  }
}

void QMacTrafficLights::enterEvent(QEnterEvent *event) {
  hovered = true;
  update();
  QWidget::enterEvent(event);
}

void QMacTrafficLights::leaveEvent(QEvent *event) {
  hovered = false;
  pressedIndex = -1;
  update();
  QWidget::leaveEvent(event);
}

void QMacTrafficLights::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  raise();
}
