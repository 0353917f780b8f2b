#include "controlUI/message_tip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "qtessella/QSvgLabelSc.h"

MessageTip::MessageTip(QWidget *parent) : QWidget(parent) {}

void MessageTip::initUI(const QString &message, const QString &linkText, bool topLevel) {
  setObjectName(QStringLiteral("MessageTip"));
  setAttribute(Qt::WA_TranslucentBackground);
  Qt::WindowFlags flags = windowFlags() | Qt::FramelessWindowHint;
  if (topLevel) flags |= Qt::WindowStaysOnTopHint | Qt::Window;
  setWindowFlags(flags);
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  setFixedHeight(40);

  auto *background = new QWidget(this);
  background->setObjectName(QStringLiteral("MessageTipBackground"));
  background->setFixedHeight(40);
  background->setStyleSheet(QStringLiteral(
      "QWidget#MessageTipBackground{background-color: #000000; border-radius: 4px;}"));
  auto *label = new QLabel(message, background);
  label->setStyleSheet(
      QStringLiteral("QLabel{font-size: 14px;color:#FFFFFF;background-color:transparent;}"));
  label->setFixedHeight(24);
  label->setAlignment(Qt::AlignCenter);

  auto *inner = new QHBoxLayout(background);
  inner->setContentsMargins(16, 8, 16, 8);
  inner->setSpacing(0);
  inner->addWidget(label, 0, Qt::AlignCenter);
  if (!linkText.isEmpty()) {
    auto *separator = new QSvgLabelSc(background);
    separator->setFixedSize(16, 16);
    separator->setSvg(QStringLiteral(":/Img/res/image_messageTip_line_16x16.svg"), 1, 1, 0, 0);
    separator->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;}"));
    auto *link = new QPushButton(linkText, background);
    link->setObjectName(QStringLiteral("BlueTextLink"));
    link->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    link->setFixedHeight(24);
    inner->addSpacing(6);
    inner->addWidget(separator, 0, Qt::AlignCenter);
    inner->addSpacing(6);
    inner->addWidget(link, 0, Qt::AlignCenter);
    connect(link, &QPushButton::clicked, this, &MessageTip::onLinkClicked);
  }
  inner->addStretch(1);

  auto *outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(background, 0);
  outer->addStretch(1);
}

void MessageTip::onLinkClicked() {
  if (!linkCallback) return;
  linkCallback();
  close();
}

void MessageTip::showMessage(const QString &message, const QString &linkText,
                             const int &durationMs, std::function<void()> callback,
                             QWidget *parent, bool topLevel) {
  auto *tip = new MessageTip(nullptr);
  if (!topLevel && parent != nullptr) tip->setParent(parent);
  tip->initUI(message, linkText, topLevel);
  tip->linkCallback = std::move(callback);
  tip->show();
  tip->setCursor(Qt::ArrowCursor);
  tip->adjustSize();
  tip->raise();
  if (parent != nullptr) {
    const int dx = (parent->width() - tip->width()) / 2;
    const int dy = (parent->height() - tip->height()) / 2;
    if (topLevel) {
      tip->move(parent->mapToGlobal(QPoint(0, 0)) + QPoint(dx, dy));
    } else {
      tip->move(dx, dy);
    }
  }
  QTimer::singleShot(durationMs, tip, &QWidget::close);
}
