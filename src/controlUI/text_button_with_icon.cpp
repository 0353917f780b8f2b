#include "controlUI/text_button_with_icon.h"

#include <QPainterPath>

#include "common/text_formatting.h"
#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QTextButtonWithIcon::QImageButtonStyle;

Style::QImageButtonStyle(const QString &path, int rowCount, int columnCount, int column)
    : columnIndex(column), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *) const {
  const QRect r = option->rect;
  painter->setRenderHint(QPainter::Antialiasing);
  QRect textRect = r;
  if (imagePosition == 1) {
    textRect.setLeft(imageRect.right() + midPadding);
    textRect.setRight(r.right() - imageRect.left());
  } else if (imagePosition == 2) {
    textRect.setLeft(r.right() - imageRect.right() + 1);
    textRect.setRight(imageRect.left() - midPadding);
  }
  QColor background = bkNormalColor;
  QColor text = textNormalColor;
  int row = 0;
  switch (status) {
    case StatusHover:
    case StatusFocus:
      background = bkHoverColor, text = textHoverColor, row = 1;
      break;
    case StatusPressed:
      background = bkPressColor, text = textPressedColor, row = 2;
      break;
    case StatusDisabled:
      background = bkDisabledColor, text = textDisabledColor, row = 3;
      break;
    default:
      break;
  }
  QPainterPath body;
  body.addRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1),
                      borderRadius, borderRadius);
  if (background.isValid()) painter->fillPath(body, background);
  if (borderColor.isValid()) painter->strokePath(body, QPen(borderColor, 1));
  if (image.isValid()) image.paint(painter, image.row() == 1 ? 0 : row, columnIndex, imageRect);

  painter->setFont(textFont);
  painter->setPen(text);
  int flags = Qt::AlignLeft | Qt::AlignVCenter;
  if (textWordWrap) {
    flags |= Qt::TextWordWrap;
  } else {
    textRect.setRight(textRect.right() + getTextWidth(painter->font(), QStringLiteral("...")));
  }
  QString caption = button != nullptr ? button->text : QString();
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect, used, flags, !textWordWrap);
}

QTextButtonWithIcon::QTextButtonWithIcon(QWidget *parent, QString imagePath, int rows,
                                         int columns, int columnIndex)
    : QPushButton(parent), style(new QImageButtonStyle(imagePath, rows, columns, columnIndex)) {
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  installEventFilter(this);
}

QTextButtonWithIcon::~QTextButtonWithIcon() { controlui::releaseStyle(this, style); }

void QTextButtonWithIcon::setImage(QString path, int rows, int columns, int columnIndex) {
  style->image.load(path, rows, columns);
  style->columnIndex = columnIndex;
  update();
}
void QTextButtonWithIcon::setImageRect(QRect rect, int midPadding, int imagePosition) {
  style->imageRect = rect;
  style->midPadding = midPadding;
  style->imagePosition = imagePosition;
}
void QTextButtonWithIcon::setMidPadding(int padding) { style->midPadding = padding; }
void QTextButtonWithIcon::setTextNomalColor(QColor c) { style->textNormalColor = c; }
void QTextButtonWithIcon::setTextHoverColor(QColor c) { style->textHoverColor = c; }
void QTextButtonWithIcon::setTextPressedColor(QColor c) { style->textPressedColor = c; }
void QTextButtonWithIcon::setTextDisabledColor(QColor c) { style->textDisabledColor = c; }
void QTextButtonWithIcon::setBkNomalColor(QColor c) { style->bkNormalColor = c; }
void QTextButtonWithIcon::setBkHoverColor(QColor c) { style->bkHoverColor = c; }
void QTextButtonWithIcon::setBkPressColor(QColor c) { style->bkPressColor = c; }
void QTextButtonWithIcon::setBkDisabledColor(QColor c) { style->bkDisabledColor = c; }
void QTextButtonWithIcon::setBorderColor(QColor c) { style->borderColor = c; }
void QTextButtonWithIcon::setBorderRadius(int radius) { style->borderRadius = radius; }
void QTextButtonWithIcon::setTextFont(QFont font) { style->textFont = font; }
void QTextButtonWithIcon::setTextWordWrap(bool wrap) { style->textWordWrap = wrap; }
void QTextButtonWithIcon::setLeftAndRightSpacingForAlignRight(int left, int right) {
  style->alignRightLeftSpacing = left;
  style->alignRightRightSpacing = right;
}

bool QTextButtonWithIcon::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    if (controlui::changesDrawnStatus(event)) update();
    if (event->type() == QEvent::MouseButtonPress && !pressEventEnabled) return true;
  }
  return QPushButton::eventFilter(watched, event);
}

void QTextButtonWithIcon::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
