#include "controlUI/load_dialog.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "controlUI/image_button.h"
#include "qtessella/QSvgLabelSc.h"

namespace {
constexpr int kTopSpacing = 21;
constexpr int kMidSpacing = 20;
constexpr int kSpinInterval = 30;
constexpr int kSpinStep = 8;
}  // namespace

QLoadDialog::QLoadDialog(QString message, QWidget *parent)
    : QMaskBase(parent), text(std::move(message)) {
  setWindowTitle(tr("加载中"));
  // Only the box shows over the window it covers.
  setMaskColor(QColor(0, 0, 0, 0), QColor());

  rotate = new QRotateCtrlSc(this);
  rotate->setFixedSize(40, 40);
  rotate->setImage(QStringLiteral(":/Img/res/icon_connect_loading_56x56.svg"), false, 1, 1, 0, 0);
  label = new QLabel(text, this);
  label->setFixedWidth(154);
  label->setMinimumHeight(18);
  label->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:14px"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);

  box = new QWidget(this);
  box->setObjectName(QStringLiteral("LoadWidget"));
  box->setFixedSize(160, 120);
  box->setStyleSheet(
      QStringLiteral("QWidget#LoadWidget{border-radius: 6px;background: rgba(0,0,0,0.85);}"));
  auto *boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->setSpacing(0);
  topSpacer = new QSpacerItem(1, kTopSpacing, QSizePolicy::Expanding, QSizePolicy::Expanding);
  midSpacer = new QSpacerItem(1, kMidSpacing, QSizePolicy::Expanding, QSizePolicy::Expanding);
  boxLayout->addSpacerItem(topSpacer);
  boxLayout->addWidget(rotate, 0, Qt::AlignHCenter);
  boxLayout->addSpacerItem(midSpacer);
  boxLayout->addWidget(label, 0, Qt::AlignHCenter);
  boxLayout->addStretch();

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(box, 0, Qt::AlignCenter);

  closeBtn =
      new QImageButton(box, QStringLiteral(":/Img/res/icon_loadding_close_20x20.svg"), 4, 1, 0);
  closeBtn->setFixedSize(20, 20);
  placeCloseButton();
  connect(closeBtn, &QPushButton::clicked, this, [this] {
    emit sig_close(kClosedByButton);
    close();
  });
  connect(&timer, &QTimer::timeout, this, &QLoadDialog::countdownStep);
}

void QLoadDialog::setText(const QString &message) { label->setText(message); }

void QLoadDialog::setCloseEnabled(bool enabled) { closeBtn->setVisible(enabled); }

void QLoadDialog::setTimerStart(int intervalMs, int steps, const QString &textTemplate) {
  text = textTemplate;
  count = steps;
  label->setText(QString(text).replace(QStringLiteral("%1"), QString::number(count)));
  timer.setInterval(intervalMs);
  timer.start();
  if (isHidden()) show();
}

void QLoadDialog::countdownStep() {
  if (count <= 0) {
    timer.stop();
    emit sig_close(kCountdownExpired);
    close();
    return;
  }
  --count;
  label->setText(QString(text).replace(QStringLiteral("%1"), QString::number(count)));
}

void QLoadDialog::setTopSpacing(int spacing) {
  topSpacer->changeSize(1, spacing, QSizePolicy::Expanding, QSizePolicy::Expanding);
  box->layout()->invalidate();
}

void QLoadDialog::setMidSpacing(int spacing) {
  midSpacer->changeSize(1, spacing, QSizePolicy::Expanding, QSizePolicy::Expanding);
  box->layout()->invalidate();
}

void QLoadDialog::setContentFixedSize(int width, int height) { label->setFixedSize(width, height); }

void QLoadDialog::closeDlg(int code) {
  emit sig_close(code);
  close();
}

void QLoadDialog::placeCloseButton() { closeBtn->move(box->width() - 30, 10); }

void QLoadDialog::showEvent(QShowEvent *event) {
  QMaskBase::showEvent(event);
  rotate->start(kSpinInterval, kSpinStep);
}

void QLoadDialog::hideEvent(QHideEvent *event) {
  rotate->stop();
  timer.stop();
  QMaskBase::hideEvent(event);
}

void QLoadDialog::resizeEvent(QResizeEvent *event) {
  QMaskBase::resizeEvent(event);
  placeCloseButton();
}
