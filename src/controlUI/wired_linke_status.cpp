#include "controlUI/wired_linke_status.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controlUI/push_button_start.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

// A page whose items hang from the top, each centred horizontally.
class Page {
 public:
  explicit Page(QStackedWidget *stack) : widget(new QWidget(stack)), box(new QVBoxLayout(widget)) {
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    stack->addWidget(widget);
  }
  Page &gap(int pixels) {
    box->addSpacing(pixels);
    return *this;
  }
  Page &item(QWidget *child) {
    box->addWidget(child, 0, Qt::AlignHCenter);
    return *this;
  }
  void end() { box->addStretch(); }

 private:
  QWidget *widget;
  QVBoxLayout *box;
};

QWidget *statusImage(const QString &path) {
  return new QSvgLabelSc(nullptr, QSize(24, 24), path, 1, 1, 0, 0);
}

}  // namespace

QLabel *WiredLinkeStatus::createLabel() {
  auto *label = new QLabel;
  label->setTextFormat(Qt::PlainText);  // device names and messages are shown as given
  return label;
}

QLabel *WiredLinkeStatus::titleLabel(const QString &text) {
  QLabel *label = createLabel();
  label->setFixedHeight(32);
  label->setStyleSheet(
      QStringLiteral("QLabel { font-size: 24px; font-weight: bold; color: #212429; }"));
  label->setText(text);
  return label;
}

QLabel *WiredLinkeStatus::detailLabel(const QString &text) {
  QLabel *label = createLabel();
  label->setFixedHeight(20);
  label->setStyleSheet(QStringLiteral("font-size: 14px;color: #898E97;font-weight: 400;"));
  label->setText(text);
  return label;
}

WiredLinkeStatus::WiredLinkeStatus(QWidget *parent) : QWidget(parent) {
  setFixedSize(1000, 174);
  pages = new QStackedWidget(this);

  QLabel *plugIn = createLabel();
  plugIn->setFixedHeight(20);
  plugIn->setStyleSheet(
      QStringLiteral("QLabel { font-size: 14px; font-weight: 400; color: #898E97; }"));
  plugIn->setText(tr("插入设备开始投屏"));
  Page(pages).gap(24).item(titleLabel(tr("暂无设备"))).gap(42).item(plugIn).end();

  loadTitle = titleLabel();
  loadDetail = detailLabel();
  loadingSpinner = new QRotateCtrlSc;
  loadingSpinner->setFixedSize(24, 24);
  loadingSpinner->setImage(QStringLiteral(":/Img/res/loadServiceIcon.svg"), false, 1, 1, 0, 0);
  Page(pages).gap(24).item(loadTitle).gap(10).item(loadingSpinner).gap(8).item(loadDetail).end();

  readyTitle = titleLabel();
  startBtn = new QPushButtonStart(nullptr, 14);
  startBtn->setFixedSize(160, 40);
  startBtn->setText(tr("开始投屏"));
  connect(startBtn, &QPushButton::clicked, this, &WiredLinkeStatus::signal_startBtnClicked);
  Page(pages).gap(24).item(readyTitle).gap(40).item(startBtn).end();

  failTitle = titleLabel();
  failDetail = detailLabel(tr("连接超时，需要重启手机并解锁后点击【信任此电脑】"));
  Page(pages)
      .gap(24)
      .item(failTitle)
      .gap(10)
      .item(statusImage(QStringLiteral(":/Img/res/sericeFailedIcon.svg")))
      .gap(8)
      .item(failDetail)
      .end();

  okTitle = titleLabel();
  okDetail = detailLabel();
  Page(pages)
      .gap(24)
      .item(okTitle)
      .gap(10)
      .item(statusImage(QStringLiteral(":/Img/res/msg_ok.svg")))
      .gap(8)
      .item(okDetail)
      .end();

  auto *box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(pages, 0, Qt::AlignHCenter);
}

void WiredLinkeStatus::setStatus(Status status, const QString &title, const QString &detail) {
  current = status;
  loadingSpinner->stop();  // it runs only while the loading page shows
  switch (status) {
    case LoadService:
      if (!title.isEmpty()) loadTitle->setText(title);
      if (!detail.isEmpty()) loadDetail->setText(detail);
      loadingSpinner->start(0, 0);  // current speed
      pages->setCurrentIndex(1);
      break;
    case StartService:
      readyTitle->setText(title);
      pages->setCurrentIndex(2);
      break;
    case ServiceFailed:
      failTitle->setText(title);
      failDetail->setText(detail);
      pages->setCurrentIndex(3);
      break;
    case ServiceOk:
      okTitle->setText(title);
      okDetail->setText(detail);
      pages->setCurrentIndex(4);
      break;
    default:
      pages->setCurrentIndex(0);
      break;
  }
}
