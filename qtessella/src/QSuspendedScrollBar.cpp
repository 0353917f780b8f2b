#include "qtessella/QSuspendedScrollBar.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QTimer>

namespace {
constexpr double kFadeStep = 0.07;
constexpr int kFadeTickMs = 20;
constexpr int kShowAfterScrollMs = 2000;
constexpr int kHideAfterLeaveMs = 50;
}  // namespace

QSuspendedScrollBar::QSuspendedScrollBar(Qt::Orientation orientation, bool autoHide,
                                         QWidget *anchor, QWidget *parent, QScrollBar *source)
    : QScrollBar(orientation, parent), sourceBar(source), anchorWidget(anchor) {
  setObjectName(QStringLiteral("QSuspendedScrollBar"));
  setAttribute(Qt::WA_MouseTracking);
  setContextMenuPolicy(Qt::NoContextMenu);
  setRange(0, 0);
  if (orientation == Qt::Vertical) {
    setFixedWidth(thickness);
  } else {
    setFixedHeight(thickness);
  }
  installEventFilter(this);
  if (parent != nullptr) parent->installEventFilter(this);
  if (anchor != nullptr) anchor->installEventFilter(this);
  if (autoHide) {
    fadeTimer = new QTimer(this);
    fadeTimer->setInterval(kFadeTickMs);
    connect(fadeTimer, &QTimer::timeout, this, &QSuspendedScrollBar::slot_time_out);
    hideTimer = new QTimer(this);
    connect(hideTimer, &QTimer::timeout, this, &QSuspendedScrollBar::slot_auto_hide);
    opacityEffect = new QGraphicsOpacityEffect(this);
    opacityEffect->setOpacity(0.01);
    setGraphicsEffect(opacityEffect);
  }
  hide();
  if (source == nullptr) return;
  connect(this, &QScrollBar::valueChanged, source, &QScrollBar::setValue);
  connect(source, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
  if (autoHide) {
    connect(this, &QScrollBar::valueChanged, this, &QSuspendedScrollBar::slot_scroll_show);
  }
  connect(source, &QScrollBar::rangeChanged, this, [this](int min, int max) {
    setRange(min, max);
    setPageStep(sourceBar->pageStep() * 2);
    setVisible(max > 0);
  });
}

double QSuspendedScrollBar::opacity() const {
  return opacityEffect != nullptr ? opacityEffect->opacity() : 1.0;
}

void QSuspendedScrollBar::setAnchorMargin(int left, int top, int right, int bottom) {
  anchorMargins[0] = left;
  anchorMargins[1] = top;
  anchorMargins[2] = right;
  anchorMargins[3] = bottom;
  resetGeometry();
}

void QSuspendedScrollBar::resetGeometry() {
  QWidget *host = parentWidget();
  if (host == nullptr) return;
  const int width = host->width();
  const int height = host->height();
  const auto [left, top, right, bottom] = anchorMargins;
  if (orientation() == Qt::Vertical) {
    move(width - right - thickness, top);
    if (height - top - bottom >= 0) setFixedHeight(height - top - bottom);
  } else {
    move(left, height - bottom - thickness);
    if (width - left - right >= 0) setFixedWidth(width - left - right);
  }
}

void QSuspendedScrollBar::startFade(double step, int delay) {
  fadeStep = step;
  hideDelay = delay;
  fadeTimer->start();
}

bool QSuspendedScrollBar::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (watched == anchorWidget && anchorWidget != nullptr) {
    if (type == QEvent::Show && sourceBar != nullptr && sourceBar->maximum() >= 1) show();
    if (type == QEvent::Hide) hide();
  }
  if (watched == this) {
    if (type == QEvent::Show) resetGeometry();
    if (opacityEffect != nullptr && type == QEvent::Enter) {
      startFade(kFadeStep, 0);
      hideTimer->stop();
    }
    if (opacityEffect != nullptr && type == QEvent::Leave) {
      if (opacityEffect->opacity() >= 1.0) {
        startFade(-kFadeStep, 0);
      } else {
        hideDelay = kHideAfterLeaveMs;
      }
    }
  }
  if (watched == parentWidget() && type == QEvent::Resize) {
    emit signal_parent_resize(parentWidget()->size());
    resetGeometry();
  }
  return QScrollBar::eventFilter(watched, event);
}

void QSuspendedScrollBar::slot_time_out() {
  if (opacityEffect == nullptr) return;
  const double next = opacityEffect->opacity() + fadeStep;
  if (next <= 0.0) {
    fadeTimer->stop();
    opacityEffect->setOpacity(0.0);
  } else if (next >= 1.0) {
    fadeTimer->stop();
    if (hideDelay >= 1) hideTimer->start(hideDelay);
    opacityEffect->setOpacity(1.0);
  } else {
    opacityEffect->setOpacity(next);
  }
}

void QSuspendedScrollBar::slot_scroll_show() {
  if (opacityEffect == nullptr || opacityEffect->opacity() >= 1.0) return;
  startFade(kFadeStep, kShowAfterScrollMs);
  hideTimer->stop();
}

void QSuspendedScrollBar::slot_auto_hide() {
  if (hideTimer == nullptr) return;
  hideTimer->stop();
  startFade(-kFadeStep, hideDelay);
}
