#include "controlUI/shadow_dialog.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
constexpr int kDragBandHeight = 60;
}

QShadowDialog::QShadowDialog(QWidget *parent)
    : QBaseDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint) {
  // The base dialog refuses flag changes after construction; the widget's own setter does not.
  QWidget::setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("CenterWidgetRound"));
  panel->setAttribute(Qt::WA_StyledBackground);
  outer->addWidget(panel);
  contentLayout = new QVBoxLayout(panel);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(0);

  dragRect = QRect(0, 0, width(), kDragBandHeight);
}

void QShadowDialog::mousePressEvent(QMouseEvent *event) {
  const QPoint position = event->position().toPoint();
  if (event->button() == Qt::LeftButton && dragRect.contains(position)) {
    pressGlobalPos = event->globalPosition().toPoint();
    pressWindowPos = frameGeometry().topLeft();
    dragging = true;
    grabMouse();
    event->accept();
    return;
  }
  QBaseDialog::mousePressEvent(event);
}

void QShadowDialog::mouseMoveEvent(QMouseEvent *event) {
  if (dragging) {
    move(pressWindowPos + (event->globalPosition().toPoint() - pressGlobalPos));
    event->accept();
    return;
  }
  QBaseDialog::mouseMoveEvent(event);
}

void QShadowDialog::mouseReleaseEvent(QMouseEvent *event) {
  if (dragging && event->button() == Qt::LeftButton) {
    dragging = false;
    releaseMouse();
    event->accept();
    return;
  }
  QBaseDialog::mouseReleaseEvent(event);
}

void QShadowDialog::resizeEvent(QResizeEvent *event) {
  QBaseDialog::resizeEvent(event);
  dragRect.setWidth(width());
}
