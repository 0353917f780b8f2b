#include "controlUI/push_button_transp_border.h"

#include <algorithm>

#include "common/utils.h"
#include "controlUI/button_pattern.h"

using Style = QPushButtonTranspBorder::QPushButtonTranspBorderStyle;

namespace {
QColor white(double alpha) { return Utils::rgbaF(255, 255, 255, alpha); }
}  // namespace

Style::QPushButtonTranspBorderStyle(ButtonType type) { setButtonType(type); }

void Style::setButtonType(ButtonType type) {
  QColor bodies[4];
  QColor text;
  QColor textDisabled;
  QColor borderHover;
  bool isBold = false;
  switch (type) {
    case BlueFill:
      bodies[0] = QColor("#007AFF"), bodies[1] = QColor("#1A88FF");
      bodies[2] = QColor("#006EE5"), bodies[3] = QColor("#007AFF");
      text = white(0.85), textDisabled = white(0.4), borderHover = white(0.2), isBold = true;
      break;
    case WhiteTranslucent:
      bodies[0] = white(0.10), bodies[1] = white(0.14), bodies[2] = white(0.05);
      bodies[3] = white(0.10);
      text = white(0.85), textDisabled = white(0.2), borderHover = white(0.14);
      break;
    case WhiteFaint:
      bodies[0] = white(0.05), bodies[1] = white(0.09), bodies[2] = white(0.03);
      bodies[3] = white(0.05);
      text = white(0.5), textDisabled = white(0.3), borderHover = white(0.07);
      break;
    case RedFill:
      bodies[0] = QColor("#EE4C4C"), bodies[1] = QColor("#F05E5E");
      bodies[2] = QColor("#D64444"), bodies[3] = QColor("#EE4C4C");
      text = white(0.85), textDisabled = white(0.4), borderHover = white(0.1), isBold = true;
      break;
    default:
      return;
  }
  setBgColor(bodies[0], bodies[1], bodies[2], bodies[3]);
  setTextColor(text, text, text, textDisabled);
  setBorderColor(QColor(), borderHover, QColor(), QColor());
  fontSize = 12;
  bold = isBold;
}

void Style::setBorderColor(const QColor &n, const QColor &h, const QColor &p, const QColor &d) {
  normalBorderColor = n, hoverBorderColor = h, pressedBorderColor = p, disabledBorderColor = d;
}
void Style::setBgColor(const QColor &n, const QColor &h, const QColor &p, const QColor &d) {
  normalBgColor = n, hoverBgColor = h, pressedBgColor = p, disabledBgColor = d;
}
void Style::setTextColor(const QColor &n, const QColor &h, const QColor &p, const QColor &d) {
  normalTextColor = n, hoverTextColor = h, pressedTextColor = p, disabledTextColor = d;
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *) const {
  const QRectF r(option->rect.left(), option->rect.top(), option->rect.width(),
                 option->rect.height());
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QColor body = normalBgColor, text = normalTextColor, border = normalBorderColor;
  if (status == StatusHover || status == StatusFocus) {
    body = hoverBgColor, text = hoverTextColor, border = hoverBorderColor;
  } else if (status == StatusPressed) {
    body = pressedBgColor, text = pressedTextColor, border = pressedBorderColor;
  } else if (status == StatusDisabled) {
    body = disabledBgColor, text = disabledTextColor, border = disabledBorderColor;
  }
  if (body.isValid()) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(body);
    painter->drawRoundedRect(r, radius, radius, Qt::AbsoluteSize);
  }
  if (border.isValid() && borderWidth > 0) {
    const double half = borderWidth / 2;
    const QRectF inner = r.adjusted(half, half, -half, -half);
    if (inner.width() > 0 && inner.height() > 0) {
      painter->setBrush(Qt::NoBrush);
      painter->setPen(QPen(border, borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const double cornerRadius = std::max(radius - half, 0.0);
      painter->drawRoundedRect(inner, cornerRadius, cornerRadius, Qt::AbsoluteSize);
    }
  }
  if (button != nullptr && !button->text.isEmpty()) {
    QFont font = painter->font();
    if (fontSize > 0) font.setPixelSize(fontSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(text.isValid() ? text : QColor(Qt::white));
    painter->drawText(r.toRect(), Qt::AlignCenter, button->text);
  }
}

QPushButtonTranspBorder::QPushButtonTranspBorder(QWidget *parent)
    : QPushButtonTranspBorder(BlueFill, parent) {}

QPushButtonTranspBorder::QPushButtonTranspBorder(ButtonType type, QWidget *parent)
    : QPushButton(parent), buttonType(type) {
  setFlat(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  style = new QPushButtonTranspBorderStyle(type);
  QWidget::setStyle(style);
  setButtonType(type);
}

QPushButtonTranspBorder::QPushButtonTranspBorder(const QString &text, ButtonType type,
                                                 QWidget *parent)
    : QPushButtonTranspBorder(type, parent) {
  setText(text);
}

QPushButtonTranspBorder::~QPushButtonTranspBorder() { controlui::releaseStyle(this, style); }

void QPushButtonTranspBorder::setButtonType(ButtonType type) {
  buttonType = type;
  if (style != nullptr) style->setButtonType(type);
  update();
}
void QPushButtonTranspBorder::setBorderWidth(double width, int radius) {
  if (style != nullptr) style->setBorderWidth(width, radius);
  update();
}
void QPushButtonTranspBorder::setBorderColor(const QColor &normal, const QColor &hover,
                                             const QColor &pressed, const QColor &disabled) {
  if (style != nullptr) style->setBorderColor(normal, hover, pressed, disabled);
  update();
}
void QPushButtonTranspBorder::setBgColor(const QColor &normal, const QColor &hover,
                                         const QColor &pressed, const QColor &disabled) {
  if (style != nullptr) style->setBgColor(normal, hover, pressed, disabled);
  update();
}
void QPushButtonTranspBorder::setTextColor(const QColor &normal, const QColor &hover,
                                           const QColor &pressed, const QColor &disabled) {
  if (style != nullptr) style->setTextColor(normal, hover, pressed, disabled);
  update();
}
void QPushButtonTranspBorder::setFontSize(int pixelSize, bool bold) {
  if (style != nullptr) style->setFontSize(pixelSize, bold);
  update();
}
