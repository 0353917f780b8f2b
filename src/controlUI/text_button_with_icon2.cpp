#include "controlUI/text_button_with_icon2.h"

#include <QResizeEvent>

#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QTextButtonWithIcon2::QToolBarButtonStyle;

Style::QToolBarButtonStyle(const QString &path, int rowCount, int columnCount, int column)
    : columnIndex(column), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *widget) const {
  const QRect r = option->rect;
  painter->setOpacity(opacity);
  const bool ownSize = iconSize.width() >= 0 && iconSize.height() >= 0;
  const QSize size = ownSize ? iconSize : (image.isValid() ? image.size(0, 0) : QSize(-1, -1));
  const QRect iconRect(r.left() + leftSpacing, r.top() + (r.height() - size.height()) / 2,
                       size.width(), size.height());
  QRect textRect(QPoint(iconRect.right() + midSpacing, iconRect.top()),
                 QPoint(r.right() - textRightPadding, iconRect.bottom()));
  const QColor clear(255, 255, 255, 0);
  QColor background = clear;
  QColor text = textNormalColor;
  int row = 0;
  switch (status) {
    case StatusHover:
    case StatusFocus:
      background = bkHoverColor, text = textHoverColor, row = 1;
      break;
    case StatusPressed:
      text = textPressedColor, row = 2;
      break;
    case StatusDisabled:
      text = QColor("#C3C8D5"), row = 3;
      break;
    default:
      break;
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(background);
  painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width(), r.height()), 2, 2);
  if (image.row() == 1) row = 0;
  if (checked) {
    text = checkedTextColor;
    row = 2;
  }
  int alignment = Qt::AlignLeft | Qt::AlignVCenter;
  if (image.isValid()) {
    image.paint(painter, row, columnIndex, iconRect);
  } else {
    textRect = r;
    alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  }
  painter->setPen(text);
  QFont font = widget != nullptr ? widget->font() : painter->font();
  font.setPixelSize(fontSize);
  painter->setFont(font);
  QString caption = button != nullptr ? button->text : QString();
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect, used, alignment, true);
  if (mask.isValid()) mask.paint(painter, 0, 0, iconRect);
}

QTextButtonWithIcon2::QTextButtonWithIcon2(QWidget *parent, QString imagePath, int rows,
                                           int columns, int columnIndex)
    : QPushButton(parent),
      style(new QToolBarButtonStyle(imagePath, rows, columns, columnIndex)) {
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  installEventFilter(this);
  connect(this, &QPushButton::toggled, style, [s = style](bool on) { s->setChecked(on); });
}

QTextButtonWithIcon2::~QTextButtonWithIcon2() { controlui::releaseStyle(this, style); }

void QTextButtonWithIcon2::slot_opacity_changed(double op) {
  style->opacity = op;
  update();
}
void QTextButtonWithIcon2::setImage(QString path, int rows, int columns, int columnIndex) {
  style->image.load(path, rows, columns);
  style->columnIndex = columnIndex;
  update();
}
void QTextButtonWithIcon2::setLeftSpacing(int value) {
  style->leftSpacing = value;
  update();
}
void QTextButtonWithIcon2::setMidSpacing(int value) {
  style->midSpacing = value;
  update();
}
void QTextButtonWithIcon2::setFontSize(int value) {
  style->fontSize = value;
  update();
}
void QTextButtonWithIcon2::setTextNomalColor(QColor c) {
  style->textNormalColor = c;
  update();
}
void QTextButtonWithIcon2::setTextColor(QColor normal, QColor hover, QColor pressed) {
  style->textNormalColor = normal;
  style->textHoverColor = hover;
  style->textPressedColor = pressed;
  update();
}
void QTextButtonWithIcon2::setIconSize(QSize size) {
  style->iconSize = size;
  update();
}
void QTextButtonWithIcon2::setMask(QString path, int rows, int columns) {
  style->mask.load(path, rows, columns);
  update();
}
void QTextButtonWithIcon2::setTextRightPadding(int value) {
  style->textRightPadding = value;
  update();
}
void QTextButtonWithIcon2::setBackgroundHoverColor(QColor c) {
  style->bkHoverColor = c;
  update();
}

int QTextButtonWithIcon2::widthForText() const {
  if (!style->autoResizeFromText || text().isEmpty()) return -1;
  return fontMetrics().horizontalAdvance(text()) + style->leftSpacing + style->midSpacing +
         style->iconSize.width() + style->textRightPadding;
}

void QTextButtonWithIcon2::setText(const QString &text) {
  QAbstractButton::setText(text);
  const int needed = widthForText();
  if (needed > width()) setFixedSize(needed, height());
  update();
}

void QTextButtonWithIcon2::resizeEvent(QResizeEvent *event) {
  const int needed = widthForText();
  if (needed > event->size().width()) setFixedSize(needed, height());
  QWidget::resizeEvent(event);
}

bool QTextButtonWithIcon2::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}

void QTextButtonWithIcon2::paintEvent(QPaintEvent *event) {
  if (style == nullptr) {
    QPushButton::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  controlui::paintWithStyle(this, style, option);
}
