#include "controlUI/check_box_sc_with_text_bk.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kIndicatorWidth = 32;
constexpr int kTextPixelSize = 14;
}  // namespace

QCheckBoxScWithTextBk::QCheckBoxScWithTextBk(QWidget *parent, QCheckBoxSc::IconType type)
    : QCheckBoxSc(parent, type) {}

void QCheckBoxScWithTextBk::setTextMargin(QMargins margins) {
  textMargin = margins;
  update();
}

void QCheckBoxScWithTextBk::paintEvent(QPaintEvent *event) {
  QCheckBoxSc::paintEvent(event);
  const int w = width();
  const int h = height();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath body;
  body.addRoundedRect(QRectF(kIndicatorWidth, 0, w - kIndicatorWidth, h), 3, 3);
  painter.fillPath(body, QColor(isChecked() ? "#E1F0FF" : "#F5F7FC"));
  QFont font = painter.font();
  font.setPixelSize(kTextPixelSize);
  painter.setFont(font);
  painter.setPen(QColor(isChecked() ? "#347BF6" : "#8B93A8"));
  const QRect textRect(textMargin.left() + kIndicatorWidth, textMargin.top(),
                       w - kIndicatorWidth - textMargin.left() - textMargin.right(),
                       h - textMargin.top() - textMargin.bottom());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
}

QSize QCheckBoxScWithTextBk::minimumForText() const {
  QFont font = this->font();
  font.setPixelSize(kTextPixelSize);
  const QFontMetrics metrics(font);
  return {kIndicatorWidth + textMargin.left() + metrics.horizontalAdvance(text()) +
              textMargin.right(),
          textMargin.top() + metrics.height() + textMargin.bottom()};
}

void QCheckBoxScWithTextBk::resizeEvent(QResizeEvent *event) {
  QCheckBoxSc::resizeEvent(event);
  const QSize wanted = minimumForText();
  if (minimumSize() != wanted) setMinimumSize(wanted);
}
