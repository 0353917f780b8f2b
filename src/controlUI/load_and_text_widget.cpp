#include "controlUI/load_and_text_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "qtessella/QSvgLabelSc.h"

QLoadAndTextWidget::QLoadAndTextWidget(QWidget *parent, QString imagePath, QString text)
    : QWidget(parent) {
  spinner = new QRotateCtrlSc(this);
  spinner->setImage(imagePath, false, 1, 1, 0, 0);
  spinner->setFixedSize(24, 24);
  label = new QLabel(text, this);
  label->setStyleSheet(QStringLiteral("font-size: 14px;color: #292A2D;"));
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addSpacing(22);
  layout->addWidget(spinner);
  layout->addSpacing(12);
  layout->addWidget(label);
  layout->addStretch(1);
}

void QLoadAndTextWidget::start(int interval, int step) {
  if (isHidden()) show();
  spinner->start(interval, step);
}

void QLoadAndTextWidget::stop() {
  if (!isHidden()) hide();
  spinner->stop();
}
