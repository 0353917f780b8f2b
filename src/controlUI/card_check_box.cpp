#include "controlUI/card_check_box.h"

#include <QFontMetrics>

#include "common/utils.h"
#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QCardCheckBox::QCheckBoxSettingStyle;

namespace {
const QString kDefaultStrip = QStringLiteral(":/Img/res/setting_checkbox_16x16@4x4.svg");
constexpr int kTitleHeight = 16;
}  // namespace

Style::QCheckBoxSettingStyle(const QString &path, int rowCount, int columnCount, BoxType type)
    : boxType(type), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
}

int Style::iconColumn(bool checked) const {
  switch (boxType) {
    case BoxRadio:
      return checked ? 2 : 3;
    case BoxSquare:
      return (checked != squareReversed) ? 1 : 0;
    default:
      return checked ? (squareReversed ? 0 : 1) : 0;
  }
}

void Style::paintButton(QPainter *painter, const QButtonStatus &, const QStyleOptionButton *,
                        const QStyleOption *option, const QWidget *widget) const {
  const QRect r = option->rect;
  const auto *button = qobject_cast<const QAbstractButton *>(widget);
  const bool checked = button != nullptr && button->isChecked();
  QColor background = customBackground ? backgroundColors[StateChecked] : QColor();
  const int column = iconColumn(checked);
  painter->setPen(Qt::NoPen);
  QColor text = textColor;
  QColor border = borderColor;
  int row = 0;
  if (qstyleoption_cast<const QStyleOptionButton *>(option) != nullptr) {
    const QStyle::State state = option->state;
    if (!(state & QStyle::State_Enabled)) {
      background = backgroundColors[StateDisabled];
      text = disabledTextColor;
      border = disabledBorderColor;
      row = 3;
    } else if (state & QStyle::State_MouseOver) {
      background = backgroundColors[StateHover];
    } else if (state & (QStyle::State_Sunken | QStyle::State_HasFocus)) {
      // keeps the colour chosen above
    } else if (!(state & QStyle::State_On) || checkedNotPressed) {
      background = backgroundColors[StateUnchecked];
    }
  }
  if (background.isValid() && !hideBackground) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(background);
    painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width(), r.height()), borderRadius,
                             borderRadius);
  }
  if (borderWidth >= 1) {
    QPen pen(border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(Utils::dpiAdjustedRect(r, static_cast<const QWidget *>(nullptr)),
                             borderRadius, borderRadius);
  }
  const QSize cell = image.isValid() ? image.size(0, 0) : QSize(0, 0);
  const QRect iconRect(r.topLeft() + QPoint(leftSpacing, topSpacing), cell);
  image.paint(painter, row, column, iconRect);

  QFont font;
  font.setPixelSize(titleFontSize);
  painter->setFont(font);
  painter->setPen(text);
  const int textLeft = iconRect.right() + contentLeftSpacing;
  const int textRight = r.left() + r.width() - 1 - 2 * leftSpacing;
  QRect titleRect(QPoint(textLeft, iconRect.top()),
                  QPoint(textRight, iconRect.top() + kTitleHeight - 1));
  QString title = titleText;
  QRect painted;
  CRenderEngine::DrawText(*painter, title, titleRect, painted, Qt::AlignLeft | Qt::AlignVCenter,
                          true);

  if (!titleExtra.isEmpty() && titleExtraVisible) {
    const int tagHeight = titleExtraHeight < 1 ? 16 : titleExtraHeight;
    const QRect tagRect(painted.right() + titleExtraLeftSpacing,
                        painted.top() + (kTitleHeight - titleExtraHeight) / 2, titleExtraWidth,
                        tagHeight);
    if (titleExtraAsIcon) {
      titleExtraIcon.paint(painter, 0, 0, tagRect);
    } else {
      painter->save();
      painter->setPen(Qt::NoPen);
      painter->setBrush(titleExtraBgColor);
      painter->drawRoundedRect(tagRect, titleExtraRadius, titleExtraRadius);
      painter->restore();
      QFont tagFont = font;
      if (titleExtraFontSize != 0 && titleExtraFontSize != titleFontSize) {
        tagFont.setPixelSize(titleExtraFontSize);
      }
      painter->setFont(tagFont);
      painter->setPen(titleExtraTextColor);
      QRect tagText = tagRect;
      if (titleExtraPadding >= 1) tagText.adjust(titleExtraPadding, 0, -titleExtraPadding, 0);
      QString tag = titleExtra;
      QRect unused;
      CRenderEngine::DrawText(*painter, tag, tagText, unused, Qt::AlignLeft | Qt::AlignVCenter,
                              true);
      painter->setFont(font);
    }
  }

  QRect last = painted;
  const auto drawBlock = [&](const QString &source, const QColor &colour, int gap) {
    if (source.isEmpty()) return;
    painter->setPen(colour);
    const int width = textRight - textLeft + 1;
    const int height = QFontMetrics(painter->font())
                           .boundingRect(QRect(0, 0, width, 10000),
                                         Qt::AlignLeft | Qt::TextWordWrap, source)
                           .height();
    const QRect block(textLeft, last.bottom() + gap, width, height);
    QString copy = source;
    CRenderEngine::DrawText(*painter, copy, block, last,
                            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, false);
  };
  drawBlock(contentText, QColor("#7882A0"), 4);
  drawBlock(noteText, QColor("#FF8015"), 6);
}

QCardCheckBox::QCardCheckBox(QWidget *parent, QCardCheckBox::BoxType type)
    : QCardCheckBox(parent, kDefaultStrip, 4, 4, type) {}

QCardCheckBox::QCardCheckBox(QWidget *parent, QString imagePath, int rows, int columns,
                             QCardCheckBox::BoxType type)
    : QPushButton(parent) {
  setObjectName(QStringLiteral("QCardCheckBox"));
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  style = new QCheckBoxSettingStyle(imagePath, rows, columns, type);
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  setCheckable(true);
  setAutoDefault(false);
}

QCardCheckBox::~QCardCheckBox() { controlui::releaseStyle(this, style); }

bool QCardCheckBox::hitButton(const QPoint &pos) const {
  return QRect(0, 0, width(), height()).contains(pos);
}

void QCardCheckBox::setImage(QString path, int rows, int columns, int) {
  style->rows = rows;
  style->columns = columns;
  style->image.load(path, rows, columns);
  update();
}
void QCardCheckBox::setTitleText(QString text) {
  style->titleText = text;
  update();
}
void QCardCheckBox::setTitleExtraText(QString text, int width, int height) {
  style->titleExtra = text;
  style->titleExtraWidth = width;
  style->titleExtraHeight = height;
  style->titleExtraAsIcon = false;
  update();
}
void QCardCheckBox::setTitleExtraIcon(QString path, int width, int height) {
  style->titleExtra = path;
  style->titleExtraWidth = width;
  style->titleExtraHeight = height;
  style->titleExtraAsIcon = true;
  style->titleExtraIcon.load(path, 1, 1);
  update();
}
void QCardCheckBox::setTitleExtraVisible(bool visible) {
  style->titleExtraVisible = visible;
  update();
}
void QCardCheckBox::setContentText(QString text) {
  style->contentText = text;
  update();
}
void QCardCheckBox::setNoteText(QString text) {
  style->noteText = text;
  update();
}
void QCardCheckBox::setTopSpacing(int spacing) {
  style->topSpacing = spacing;
  update();
}
void QCardCheckBox::setLeftSpacing(int iconLeft, int contentLeft) {
  if (iconLeft >= 0) style->leftSpacing = iconLeft;
  if (contentLeft >= 0) style->contentLeftSpacing = contentLeft;
  update();
}
void QCardCheckBox::setContentLeftSpacing(int spacing) {
  style->contentLeftSpacing = spacing;
  update();
}
void QCardCheckBox::setTitleExtraLeftSpacing(int spacing) {
  if (spacing < 0) return;
  style->titleExtraLeftSpacing = spacing;
  update();
}
void QCardCheckBox::setTitleExtraStyle(QColor textColor, int fontSize, int radius, int padding,
                                       QColor bgColor) {
  style->titleExtraTextColor = textColor;
  style->titleExtraFontSize = fontSize;
  style->titleExtraRadius = radius;
  style->titleExtraPadding = padding;
  style->titleExtraBgColor = bgColor;
  update();
}
void QCardCheckBox::setSimpleStyle() {
  style->hideBackground = true;
  style->borderColor = QColor("#C3C8D5");
  style->borderWidth = 0;
  style->borderRadius = 0;
  style->leftSpacing = 0;
  style->topSpacing = 0;
  update();
}
void QCardCheckBox::setBorderStyle(int width, int radius, QColor color) {
  style->borderWidth = width;
  style->borderRadius = radius;
  style->borderColor = color;
}
void QCardCheckBox::setHideBgStyle(bool hide) { style->hideBackground = hide; }
void QCardCheckBox::reverseSquadIcon(bool reversed) { style->squareReversed = reversed; }
void QCardCheckBox::setBackGroundColor(QColor color, CheckBoxState state) {
  if (state < StateUnchecked || state > StateDisabled) return;
  style->backgroundColors[state] = color;
  style->customBackground = true;
}
void QCardCheckBox::setTextColor(QColor color) { style->textColor = color; }
void QCardCheckBox::setDisabledStyle(QColor text, QColor border, QColor background) {
  if (style == nullptr) return;
  style->disabledTextColor = text;
  style->disabledBorderColor = border;
  style->backgroundColors[StateDisabled] = background;
}
