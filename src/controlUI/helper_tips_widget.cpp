#include "controlUI/helper_tips_widget.h"

#include <qdrawutil.h>
#include <QIcon>
#include <QPainter>

#include "common/text_formatting.h"

namespace {
constexpr int kLineHeight = 18;
constexpr int kPadding = 10;
constexpr int kTextInset = 25;
}  // namespace

QHelperTipsWidget::QHelperTipsWidget(QWidget *parent, QString tip)
    : QWidget(parent), text(std::move(tip)) {
  background =
      QIcon(QStringLiteral(":/Img/res/image_helper_tooltips_bg_253x46@2x.png")).pixmap(253, 46);
  fitHeight();
}

void QHelperTipsWidget::setTipsText(QString tip) {
  text = std::move(tip);
  fitHeight();
}

void QHelperTipsWidget::fitHeight() {
  int lines = 0;
  if (!text.isEmpty()) {
    const int divisor = width() - kTextInset;
    const int textWidth = getTextWidth(font(), text);
    lines = divisor <= 0 ? 1 : (textWidth + divisor - 1) / divisor;
  }
  setFixedHeight(lines * kLineHeight + kPadding);
  update();
}

void QHelperTipsWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QMargins borders(1, 9, 1, 1);
  qDrawBorderPixmap(&painter, rect(), borders, background, background.rect(), borders);
  painter.setPen(QColor("#FF8E00"));
  painter.drawText(QRect(12, 7, width() - kTextInset, height() - kPadding),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}
