#include "controlUI/text_button_with_right_icon.h"

#include <QPainterPath>

#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QTextButtonWithRightIcon::QTextButtonWithRightIconStyle;

Style::QTextButtonWithRightIconStyle(const QString &path, int rowCount, int columnCount,
                                     int column) {
  setImage(path, rowCount, columnCount, column);
}

void Style::setImage(const QString &path, int rowCount, int columnCount, int column) {
  image.load(path, rowCount, columnCount);
  rows = rowCount;
  columns = columnCount;
  columnIndex = column;
  iconSize = image.isValid() ? image.size(0, 0) : QSize(-1, -1);
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *) const {
  const QRect r = option->rect;
  QColor body = bkNormalColor, text = textNormalColor;
  int row = 0;
  switch (status) {
    case StatusNormal:
      break;
    case StatusHover:
    case StatusFocus:
      body = bkHoverColor, text = textHoverColor, row = 1;
      break;
    case StatusPressed:
      body = bkPressColor, text = textPressedColor, row = 2;
      break;
    case StatusDisabled:
      body = bkDisabledColor, text = textDisabledColor, row = 3;
      break;
    default:
      body = QColor("#ffffff"), text = QColor("#FFFFFF");
  }
  const int iw = iconSize.width();
  const int ih = iconSize.height();
  const QRect iconRect(r.right() - iw, r.top() + (r.height() - ih) / 2, iw, ih);
  const int textTop = r.top() + (r.height() - textSize.height()) / 2;
  const QRect textRect(QPoint(r.left(), textTop),
                       QPoint(r.right() - iw - midPadding, textTop + textSize.height() - 1));
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(r, borderRadius, borderRadius, Qt::AbsoluteSize);
  if (body.isValid()) painter->fillPath(path, body);
  if (borderColor.isValid()) painter->strokePath(path, QPen(borderColor, 1));
  if (image.isValid()) image.paint(painter, image.row() == 1 ? 0 : row, columnIndex, iconRect);
  painter->setFont(textFont);
  painter->setPen(text);
  QString caption = button != nullptr ? button->text : QString();
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect, used, Qt::AlignRight | Qt::AlignVCenter,
                          true);
}

QTextButtonWithRightIcon::QTextButtonWithRightIcon(QWidget *parent, QString imagePath,
                                                   int rows, int columns, int column)
    : QPushButton(parent),
      style(new QTextButtonWithRightIconStyle(imagePath, rows, columns, column)) {
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
}

QTextButtonWithRightIcon::~QTextButtonWithRightIcon() { controlui::releaseStyle(this, style); }

void QTextButtonWithRightIcon::setImage(QString imagePath, int rows, int columns, int column) {
  style->setImage(imagePath, rows, columns, column);
  update();
}

void QTextButtonWithRightIcon::setText(const QString &text) {
  QAbstractButton::setText(text);
  style->textSize = fontMetrics().size(Qt::TextSingleLine, text);
  if (!style->autoFixSize) return;
  int width = style->textSize.width();
  if (style->iconSize.width() >= 0 && style->iconSize.height() >= 0) {
    width += style->iconSize.width() + style->midPadding;
  }
  const QSize fixed(width, height());
  setMinimumSize(fixed);
  setFixedSize(fixed);
}

bool QTextButtonWithRightIcon::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}
