#include "controlUI/tool_bar_push_button.h"

#include <QPainterPath>

#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QToolBarPushButton::QToolBarButtonStyle;

Style::QToolBarButtonStyle(const QString &path, int rowCount, int columnCount, int column)
    : columnIndex(column), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
  if (image.isValid()) iconSize = image.size(0, 0);
}

// The strip keeps the grid given here; every caller passes the construction grid anyway.
void Style::setImage(const QString &path, int rowCount, int columnCount, int column) {
  columnIndex = column;
  image.load(path, rowCount, columnCount);
}

void Style::setBkCheckedColor(const QColor &c) {
  bkCheckedColor = c;
  checkedNotPressed = c.isValid();
}

void Style::setBorderColor(const QColor &normal, const QColor &checked, const QColor &hover,
                           const QColor &pressed, const QColor &disabled) {
  borderNormalColor = normal;
  borderCheckedColor = checked;
  borderHoverColor = hover;
  borderPressedColor = pressed;
  borderDisabledColor = disabled;
  if (!bkCheckedColor.isValid()) checkedNotPressed = checked.isValid();
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *widget) const {
  const QRect r = option->rect;
  QRect iconRect;
  QRect textRect = r;
  int alignment = 0;
  if (layoutDirection == IconLeft) {
    iconRect = QRect(r.left() + leftSpacing, r.top() + (r.height() - iconSize.height()) / 2,
                     iconSize.width(), iconSize.height());
    textRect.setLeft(iconRect.left() + iconSize.width() - 1 + midSpacing);
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
  } else {
    iconRect = QRect((r.width() - iconSize.width()) / 2, r.top() + topSpacing, iconSize.width(),
                     iconSize.height());
    textRect.setTop(iconRect.top() + iconSize.height() - 1 + midSpacing);
    if (!textWordWrap) textRect.setBottom(textRect.top() + fontSize + 3);
    alignment = Qt::AlignHCenter;
  }

  QColor background;
  QColor border;
  QColor text;
  int row = 0;
  switch (status) {
    case StatusHover:
    case StatusFocus:
      background = bkHoverColor, border = borderHoverColor, text = textHoverColor, row = 1;
      break;
    case StatusPressed:
      background = bkPressColor, border = borderPressedColor, text = textPressedColor, row = 2;
      break;
    case StatusDisabled:
      background = bkDisabledColor, border = borderDisabledColor, text = textDisabledColor;
      row = 2;
      break;
    default:
      background = bkNormalColor, border = borderNormalColor, text = textNormalColor, row = 0;
  }
  int penWidth = borderWidth;

  const auto *pushButton = qobject_cast<const QPushButton *>(widget);
  if (pushButton != nullptr && pushButton->isChecked()) {
    const bool hoverLike = status == StatusHover || status == StatusFocus;
    if (bkCheckedColor.isValid()) {
      background = hoverLike                  ? bkHoverColor
                   : status == StatusPressed ? bkPressColor
                                             : bkCheckedColor;
      const bool lit = hoverLike || status == StatusPressed;
      text = textCheckedColor.isValid() ? textCheckedColor
             : lit                      ? textHoverColor
                                        : textNormalColor;
    } else {
      background = bkNormalColor;
      text = textCheckedColor.isValid() ? textCheckedColor : textNormalColor;
    }
    border = borderCheckedColor;
    penWidth = checkedBorderWidth;
    row = 2;
  }
  if (image.row() <= row) row = 0;
  if (image.row() == 2) {
    row = 0;
    if (status == StatusDisabled || !enabled) {
      row = 1;
      background = bkDisabledColor;
      text = textDisabledColor;
      border = borderDisabledColor;
    }
  }

  painter->setPen(Qt::NoPen);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(r.x(), r.y(), r.width(), r.height()), borderRadius,
                         borderRadius, Qt::AbsoluteSize);
  if (background.isValid()) {
    if (borderRadius > 0) {
      painter->fillPath(rounded, QBrush(background));
    } else {
      painter->fillRect(r, background);
    }
  }
  if (border.isValid()) {
    painter->setPen(QPen(border, penWidth));
    painter->setBrush(Qt::NoBrush);
    if (borderRadius > 0) {
      painter->drawPath(rounded);
    } else {
      painter->drawRects(&r, 1);
    }
  }
  image.paint(painter, row, columnIndex, iconRect);

  painter->setPen(text);
  QFont font = widget != nullptr ? widget->font() : painter->font();
  font.setPixelSize(fontSize);
  painter->setFont(font);
  QString caption = button != nullptr ? button->text : QString();
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect,
                          used, alignment | (textWordWrap ? Qt::TextWordWrap : 0),
                          !textWordWrap);
}

QToolBarPushButton::QToolBarPushButton(QWidget *parent, QString imagePath, int rows,
                                       int columns, int columnIndex)
    : QPushButton(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  style = new QToolBarButtonStyle(imagePath, rows, columns, columnIndex);
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
  connect(this, &QPushButton::toggled, this, [this] { update(); });
}

QToolBarPushButton::~QToolBarPushButton() { controlui::releaseStyle(this, style); }

void QToolBarPushButton::setImage(QString path, int rows, int columns, int columnIndex) {
  style->setImage(path, rows, columns, columnIndex);
}
void QToolBarPushButton::setLayoutDirection(LayoutDirection direction) {
  style->setLayoutDirection(direction);
  update();
}
void QToolBarPushButton::setTopSpacing(int value) { style->setTopSpacing(value); }
void QToolBarPushButton::setLeftSpacing(int value) { style->setLeftSpacing(value); }
void QToolBarPushButton::setMidSpacing(int value) { style->setMidSpacing(value); }
void QToolBarPushButton::setFontSize(int value) { style->setFontSize(value); }
void QToolBarPushButton::setIconSize(QSize size) { style->setIconSize(size); }
void QToolBarPushButton::setTextNomalColor(QColor c) { style->setTextNomalColor(c); }
void QToolBarPushButton::setTextHoverColor(QColor c) { style->setTextHoverColor(c); }
void QToolBarPushButton::setTextPressedColor(QColor c) { style->setTextPressedColor(c); }
void QToolBarPushButton::setTextDisabledColor(QColor c) { style->setTextDisabledColor(c); }
void QToolBarPushButton::setBkNomalColor(QColor c) { style->setBkNomalColor(c); }
void QToolBarPushButton::setBkHoverColor(QColor c) { style->setBkHoverColor(c); }
void QToolBarPushButton::setBkPressColor(QColor c) { style->setBkPressColor(c); }
void QToolBarPushButton::setBkDisabledColor(QColor c) { style->setBkDisabledColor(c); }
void QToolBarPushButton::setBkCheckedColor(QColor c) {
  style->setBkCheckedColor(c);
  update();
}
void QToolBarPushButton::setTextCheckedColor(QColor c) {
  style->setTextCheckedColor(c);
  update();
}
void QToolBarPushButton::setBorderRadius(int radius) { style->setBorderRadius(radius); }
void QToolBarPushButton::setBorderWidth(int normal, int checked) {
  style->setBorderWidth(normal, checked);
}
void QToolBarPushButton::setBorderColor(QColor normal, QColor checked, QColor hover,
                                        QColor pressed, QColor disabled) {
  style->setBorderColor(normal, checked, hover, pressed, disabled);
}
void QToolBarPushButton::setEnabled(bool enabled) {
  QWidget::setEnabled(enabled);
  style->setEnabled(enabled);
  update();
}
void QToolBarPushButton::setTextWordWrap(bool wrap) {
  style->setTextWordWrap(wrap);
  update();
}

bool QToolBarPushButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}

void QToolBarPushButton::paintEvent(QPaintEvent *event) {
  if (style == nullptr) {
    QPushButton::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  option.state.setFlag(QStyle::State_MouseOver, testAttribute(Qt::WA_UnderMouse));
  controlui::paintWithStyle(this, style, option);
}
