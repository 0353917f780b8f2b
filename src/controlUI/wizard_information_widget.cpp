#include "controlUI/wizard_information_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controlUI/wizard_button_styles.h"

QWizardInformationWidget::QWizardInformationWidget(QWidget *parent, QList<QString> titleList,
                                                   QList<QString> textList, int count,
                                                   QTipWizardWidget::Type cardType)
    : QWidget(parent),
      pageCount(count),
      titles(std::move(titleList)),
      texts(std::move(textList)),
      type(cardType) {
  setStyleSheet(QStringLiteral("QWidget{border:none;}"));
  if (type == QTipWizardWidget::SingleTipType) {
    setFixedSize(310, 180);
  } else {
    setFixedWidth(340);
  }
  title = new QLabel(titles.isEmpty() ? QString() : titles.first(), this);
  title->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:16px;font-weight: bold;"));
  text = new QLabel(texts.isEmpty() ? QString() : texts.first(), this);
  text->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:12px"));
  text->setWordWrap(true);

  skip = new QPushButton(tr("跳过（%1/%2）").arg(1).arg(pageCount), this);
  skip->setObjectName(QStringLiteral("TipWizardSkipBtn"));
  skip->setFocusPolicy(Qt::NoFocus);
  skip->setStyleSheet(wizard_styles::skip(true));
  previous = new QPushButton(tr("上一步"), this);
  previous->setObjectName(QStringLiteral("TipWizardPreviousBtn"));
  previous->setFixedSize(72, 32);
  previous->setFocusPolicy(Qt::NoFocus);
  previous->setStyleSheet(wizard_styles::previous(true));
  previous->hide();
  next = new QPushButton(tr("下一步"), this);
  next->setObjectName(QStringLiteral("TipWizardNextBtn"));
  next->setFixedSize(72, 32);
  next->setFocusPolicy(Qt::NoFocus);
  next->setStyleSheet(wizard_styles::next(true));
  ok = new QPushButton(tr("我知道了"), this);
  ok->setObjectName(QStringLiteral("TipWizardOKBtn"));
  ok->setFixedSize(72, 32);
  ok->setStyleSheet(wizard_styles::ok());
  ok->hide();

  // A single step has nothing to page through: only the acknowledge button is shown (for a
  // tour of one step as for a single tip).
  const bool single = pageCount < 2;
  if (single) {
    skip->hide();
    previous->hide();
    next->hide();
    ok->show();
  }

  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  if (single) {
    buttons->addStretch();
    buttons->addWidget(ok, 0, Qt::AlignVCenter);
    buttons->addSpacing(50);
  } else {
    buttons->addWidget(skip);
    buttons->addStretch();
    buttons->addWidget(previous);
    buttons->addSpacing(12);
    buttons->addWidget(next);
    buttons->addSpacing(8);
  }
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(title);
  layout->addSpacing(16);
  layout->addWidget(text);
  layout->addStretch();
  layout->addLayout(buttons);
  layout->addSpacing(20);

  connect(skip, &QPushButton::clicked, this, &QWizardInformationWidget::sig_skip_step);
  connect(ok, &QPushButton::clicked, this, &QWizardInformationWidget::sig_skip_step);
  connect(previous, &QPushButton::clicked, this, &QWizardInformationWidget::stepBack);
  connect(next, &QPushButton::clicked, this, &QWizardInformationWidget::stepForward);
}

void QWizardInformationWidget::stepBack() {
  if (page <= 0) return;
  --page;
  setPage(page);
  emit sig_page_changed(page);
}

void QWizardInformationWidget::stepForward() {
  ++page;
  if (page < pageCount) setPage(page);
  // Past the last step the page count itself is announced: the tour is over.
  emit sig_page_changed(page);
}

void QWizardInformationWidget::setPage(int step) {
  if (step < 0 || step >= titles.size() || step >= texts.size()) return;
  page = step;
  previous->setVisible(step > 0);
  if (step + 1 == pageCount) {
    next->setText(tr("完成"));
  } else {
    next->setText(tr("下一步"));
    if (skip->isHidden() && pageCount >= 2) skip->show();
  }
  skip->setText(tr("跳过（%1/%2）").arg(step + 1).arg(pageCount));
  title->setText(titles.at(step));
  text->setText(texts.at(step));
}
