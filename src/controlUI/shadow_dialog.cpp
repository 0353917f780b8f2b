#include "controlUI/shadow_dialog.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "controlUI/mac_traffic_lights.h"

namespace {
constexpr QPoint kButtonsAt{12, 12};
constexpr int kDragBandHeight = 60;
}  // namespace

QShadowDialog::QShadowDialog(QWidget *parent)
    : QBaseDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint) {
  // The base refuses flag changes after construction; the plain widget setter still works.
  QWidget::setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("CenterWidgetRound"));
  outer->addWidget(panel);
  contentLayout = new QVBoxLayout(panel);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(0);

  trafficLights = new QMacTrafficLights(this, QMacTrafficLights::CloseButton);
  trafficLights->move(kButtonsAt);
  connect(trafficLights, &QMacTrafficLights::signalCloseClicked, this,
          &QBaseDialog::slot_btn_closed);
  dragRect = QRect(0, 0, width(), kDragBandHeight);
}

void QShadowDialog::resizeEvent(QResizeEvent *event) {
  QBaseDialog::resizeEvent(event);
  if (trafficLights != nullptr) trafficLights->move(kButtonsAt);
  dragRect.setRight(dragRect.left() + width() - 1);
}

void QShadowDialog::mousePressEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  const bool onButtons = trafficLights != nullptr && trafficLights->geometry().contains(at);
  if (event->button() == Qt::LeftButton && dragRect.contains(at) && !onButtons) {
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
