#include "controlUI/helper_tool_tips.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 240;
constexpr int kLineHeight = 18;
constexpr int kArrowHeight = 6;
constexpr int kPadding = 10;
}  // namespace

QHelperToolTips::QHelperToolTips(QWidget *parent, QString helpText) : QWidget(parent) {
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint |
                 Qt::NoDropShadowWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  label = new QLabel(this);
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  label->setStyleSheet(QStringLiteral("font-size:12px;color:#212429;background:transparent;"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding + kArrowHeight, kPadding, kPadding);
  layout->addWidget(label);
  setToolTipText(helpText);
}

void QHelperToolTips::setToolTipText(const QString &helpText) {
  text = helpText;
  const QStringList lines = helpText.split(QLatin1Char('\n'));
  label->setText(QStringLiteral("<p style=\"line-height:%1px\">%2</p>")
                     .arg(kLineHeight)
                     .arg(lines.join(QStringLiteral("<br/>"))));
  setFixedSize(kWidth, static_cast<int>(lines.size()) * kLineHeight + 2 * kPadding + kArrowHeight);
}

void QHelperToolTips::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(0.5, kArrowHeight + 0.5, width() - 1, height() - kArrowHeight - 1),
                        4, 4);
  QPainterPath arrow;
  arrow.moveTo(22, kArrowHeight + 1);
  arrow.lineTo(28, 0.5);
  arrow.lineTo(34, kArrowHeight + 1);
  bubble = bubble.united(arrow);
  painter.setPen(QColor("#CFD5DC"));
  painter.setBrush(Qt::white);
  painter.drawPath(bubble);
}

void QHelperToolTips::focusOutEvent(QFocusEvent *event) {
  QWidget::focusOutEvent(event);
  hide();
}
