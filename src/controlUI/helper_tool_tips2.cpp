#include "controlUI/helper_tool_tips2.h"

#include <qdrawutil.h>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "controlUI/helper_tool_tips.h"

namespace {
constexpr int kChrome = 28;
const QString kSeparator = QStringLiteral("\n");
}  // namespace

CHelperToolTips2::CHelperToolTips2(const QString &backgroundPath, const QString &text,
                                   QWidget *parent, const QString &warningText)
    : QDialog(parent) {
  setWindowTitle(tr("提示"));
  background.load(backgroundPath);
  setFixedSize(background.width() / 2, background.height() / 2);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_TranslucentBackground);

  label = new QLabel(text, this);
  label->setFixedSize(width() - 22, lineHeight);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:#2E323D;font-size:12px"));
  const int lines = QHelperToolTips::lineCount(text, kSeparator, label->font(), label->width());
  label->setText(QHelperToolTips::bubbleText(text, kSeparator, lineHeight));
  label->setFixedHeight(lines * lineHeight + 2);
  int bubbleHeight = text.isEmpty() ? kChrome : label->height() + kChrome;

  warning = new QLabel(warningText, this);
  warning->setFixedHeight(16);
  warning->setStyleSheet(QStringLiteral("color:#FF8E00;font-size:12px"));
  warning->setWordWrap(true);
  warning->setVisible(!warningText.isEmpty());

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 0, 10, 0);
  layout->setSpacing(0);
  layout->addSpacing(4);
  layout->addStretch();
  layout->addWidget(label);
  if (!warningText.isEmpty()) {
    layout->addSpacing(4);
    layout->addWidget(warning);
    bubbleHeight += warning->height() + 4;
  }
  layout->addStretch();
  setFixedHeight(bubbleHeight);
}

void CHelperToolTips2::setHtml(QString html, int textHeight) {
  label->setText(html.replace(kSeparator, QStringLiteral("<br>")));
  label->setFixedHeight(textHeight + 2);
  setFixedHeight(label->height() + kChrome);
}

void CHelperToolTips2::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  qDrawBorderPixmap(&painter, rect(), QMargins(), background, background.rect(), QMargins());
}

void CHelperToolTips2::focusOutEvent(QFocusEvent *event) {
  QDialog::focusOutEvent(event);
  hide();
}

void CHelperToolTips2::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  emit signalHide();
}
