#include "controlUI/stacked_render_widget.h"

QStackedRenderWidget::QStackedRenderWidget(QWidget *parent) : QStackedWidget(parent) {}

void QStackedRenderWidget::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
