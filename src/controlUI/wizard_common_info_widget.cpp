#include "controlUI/wizard_common_info_widget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controlUI/wizard_button_styles.h"

QWizardCommonInfoWidget::QWizardCommonInfoWidget(QWidget *parent, int count, int)
    : QWidget(parent), pageCount(count) {
  stack = new QStackedWidget(this);
  bar = new QWidget(this);
  bar->setFixedHeight(32);
  skip = new QPushButton(tr("跳过（%1/%2）").arg(1).arg(pageCount), bar);
  skip->setObjectName(QStringLiteral("TipWizardSkipBtn"));
  skip->setStyleSheet(wizard_styles::skip(false));
  previous = new QPushButton(tr("上一步"), bar);
  previous->setObjectName(QStringLiteral("TipWizardPreviousBtn"));
  previous->setFixedSize(72, 32);
  previous->setStyleSheet(wizard_styles::previous(false));
  previous->hide();
  next = new QPushButton(tr("下一步"), bar);
  next->setObjectName(QStringLiteral("TipWizardNextBtn"));
  next->setFixedSize(72, 32);
  next->setStyleSheet(wizard_styles::next(false));
  auto *buttons = new QHBoxLayout(bar);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  buttons->addWidget(skip);
  buttons->addStretch();
  buttons->addWidget(previous);
  buttons->addSpacing(12);
  buttons->addWidget(next);
  buttons->addSpacing(24);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(stack);
  layout->addWidget(bar);
  layout->addStretch();

  connect(skip, &QPushButton::clicked, this, &QWizardCommonInfoWidget::sig_skip_step);
  connect(previous, &QPushButton::clicked, this, &QWizardCommonInfoWidget::stepBack);
  connect(next, &QPushButton::clicked, this, &QWizardCommonInfoWidget::stepForward);
  setPage(0);
}

void QWizardCommonInfoWidget::stepBack() {
  if (page <= 0) return;
  --page;
  setPage(page);
  emit sig_page_changed(page);
}

void QWizardCommonInfoWidget::stepForward() {
  ++page;
  if (page < pageCount) setPage(page);
  emit sig_page_changed(page);
}

void QWizardCommonInfoWidget::setPage(int step) {
  // Without a page for the step (an empty stack too) there is nothing to show.
  if (step < 0 || step > pageCount || step >= stack->count()) return;
  previous->setVisible(step > 0);
  if (step + 1 == pageCount) {
    next->setText(tr("我知道了"));
  } else {
    next->setText(tr("下一步"));
    if (skip->isHidden()) skip->show();
  }
  skip->setText(tr("跳过（%1/%2）").arg(step + 1).arg(pageCount));
  QWidget *shown = stack->widget(step);
  bar->setFixedWidth(shown->width());
  stack->setFixedSize(shown->size());
  stack->setCurrentIndex(step);
}
