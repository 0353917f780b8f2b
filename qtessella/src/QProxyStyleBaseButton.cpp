#include "qtessella/QProxyStyleBaseButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

QColor colour(const char *text) {
  return text != nullptr ? QColor(QString::fromLatin1(text)) : QColor();
}

struct Preset {
  const char *background[5];
  const char *frame[5];
  const char *text[5];
};

// Colour presets 1 to 4; statuses in the order normal, hover, pressed, disabled, focus.
constexpr Preset kPresets[] = {
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF", "#198E9AA9", "#FFFFFF"},
     {"#CFD5DC", "#CFD5DC", "#CFD5DC", "#CFD5DC", "#CFD5DC"},
     {"#606E80", "#2785FF", "#006FFF", "#998E9AA9", "#606E80"}},
    {{"#FFFFFF", "#006FFF", "#0063E5", "#198E9AA9", "#FFFFFF"},
     {"#CFD5DC", nullptr, nullptr, "#CFD5DC", "#CFD5DC"},
     {"#2785FF", "#F6F9FC", "#F6F9FC", "#8E9AA9", "#2785FF"}},
    {{"#006FFF", "#4093FF", "#0063E5", "#198E9AA9", "#006FFF"},
     {nullptr, nullptr, nullptr, "#D0DBE9", nullptr},
     {"#FFFFFF", "#E5FFFFFF", "#E5FFFFFF", "#998E9AA9", "#FFFFFF"}},
    {{"#FFFFFF", "#FF4D4F", "#E54546", "#198E9AA9", "#FFFFFF"},
     {"#D0DBE9", nullptr, nullptr, "#D0DBE9", "#D0DBE9"},
     {"#FF4D4F", "#FFFFFF", "#FFFFFF", "#998E9AA9", "#FF4D4F"}},
};

const Preset *presetFor(int backgroundStyle) {
  if (backgroundStyle < 1 || backgroundStyle > 4) return nullptr;
  return &kPresets[backgroundStyle - 1];
}

QRect optionRect(const QStyleOption *option) {
  return option != nullptr ? option->rect : QRect();
}

QString buttonText(const QStyleOptionButton *button) {
  return button != nullptr ? button->text : QString();
}

// Without a widget the painter's font is used and no repaint is asked for.
QFont fontFor(const QWidget *widget, const QPainter *painter) {
  return widget != nullptr ? widget->font() : painter->font();
}

}  // namespace

// --- QProxyStyleBaseButton ---

QProxyStyleBaseButton::QProxyStyleBaseButton() : QProxyStyle() {}

void QProxyStyleBaseButton::polish(QWidget *widget) {
  if (qobject_cast<QPushButton *>(widget) != nullptr) widget->setAttribute(Qt::WA_Hover, true);
}

void QProxyStyleBaseButton::unpolish(QWidget *widget) {
  if (qobject_cast<QPushButton *>(widget) != nullptr) widget->setAttribute(Qt::WA_Hover, false);
}

QProxyStyleBaseButton::QButtonStatus QProxyStyleBaseButton::statusFor(QStyle::State state) const {
  if (!(state & QStyle::State_Enabled)) return StatusDisabled;
  if ((state & QStyle::State_Sunken) || ((state & QStyle::State_On) && !checkedNotPressed)) {
    return StatusPressed;
  }
  if (state & QStyle::State_MouseOver) return StatusHover;
  if (state & QStyle::State_HasFocus) return StatusFocus;
  return StatusNormal;
}

void QProxyStyleBaseButton::drawControl(QStyle::ControlElement element,
                                        const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const {
  if (painter != nullptr) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
  }
  if (element == QStyle::CE_PushButton && option != nullptr &&
      option->type == QStyleOption::SO_Button && option->version > 0) {
    const auto *button = static_cast<const QStyleOptionButton *>(option);
    paintButton(painter, statusFor(option->state), button, option, widget);
    return;
  }
  if (!paintOther(element, option, painter, widget)) {
    QProxyStyle::drawControl(element, option, painter, widget);
  }
}

bool QProxyStyleBaseButton::paintOther(QStyle::ControlElement, const QStyleOption *, QPainter *,
                                       const QWidget *) const {
  return false;
}

// --- QStyleImageButton ---

QStyleImageButton::QStyleImageButton() = default;

QStyleImageButton::QStyleImageButton(const QString &path, int rows, int columns, int column)
    : backgroundColumn(column) {
  background.load(path, rows, columns);
}

QStyleImageButton::QStyleImageButton(const QPixmap &pixmap, int rows, int columns, int column)
    : backgroundColumn(column) {
  background.load(pixmap, rows, columns);
}

QStyleImageButton::QStyleImageButton(int preset) { setBackground(preset); }

void QStyleImageButton::defaultInit() {
  spacing = 5;
  iconRow = -1;
  opacity = 1.0;
  layout = IconLeftOfText;
  radius = 2;
  backgroundStyle = 0;
  for (int &margin : margins) margin = 0;
}

void QStyleImageButton::setMargin(int left, int top, int right, int bottom) {
  margins[0] = left;
  margins[1] = top;
  margins[2] = right;
  margins[3] = bottom;
}

void QStyleImageButton::setIcon(const QString &path, const QSize &size, IconTextlayout newLayout,
                                int rows, int columns, int row, int column, int newSpacing) {
  layout = newLayout;
  spacing = newSpacing;
  iconSize = size;
  icon.load(path, rows, columns);
  iconRow = row;
  iconColumn = column;
}

void QStyleImageButton::setBackground(const QString &path, int rows, int columns, int column) {
  backgroundStyle = 0;
  background.load(path, rows, columns);
  backgroundColumn = column;
}

void QStyleImageButton::setBackground(const QPixmap &pixmap, int rows, int columns, int column) {
  backgroundStyle = 0;
  background.load(pixmap, rows, columns);
  backgroundColumn = column;
}

void QStyleImageButton::setBackground(const QColor *colors) {
  background.clean();
  backgroundStyle = 0;
  if (colors == nullptr) return;
  for (int i = 0; i < kStatusCount; ++i) backgroundColors[i] = colors[i];
}

void QStyleImageButton::setBorderColor(const QColor *colors, int newRadius) {
  background.clean();
  backgroundStyle = 0;
  radius = newRadius;
  if (colors == nullptr) return;
  for (int i = 0; i < kStatusCount; ++i) borderColors[i] = colors[i];
}

void QStyleImageButton::setBackground(int preset) {
  background.clean();
  backgroundStyle = preset;
  if (const Preset *colours = presetFor(preset)) {
    for (int i = 0; i < kStatusCount; ++i) textColors[i] = colour(colours->text[i]);
  }
}

void QStyleImageButton::setTextColor(const QColor *colors) {
  if (colors == nullptr) return;
  for (int i = 0; i < kStatusCount; ++i) textColors[i] = colors[i];
}

void QStyleImageButton::setTextColor(const QColor &normal, const QColor &hover,
                                     const QColor &pressed, const QColor &disabled,
                                     const QColor &focus) {
  const QColor colors[kStatusCount] = {normal, hover, pressed, disabled, focus};
  setTextColor(colors);
}

void QStyleImageButton::setTextColor(const QColor &color) {
  for (QColor &entry : textColors) entry = color;
}

void QStyleImageButton::setTextColor(QButtonStatus status, const QColor &color) {
  if (status >= 0 && status < kStatusCount) textColors[status] = color;
}

double QStyleImageButton::setAlpha(int alpha) {
  if (alpha >= 0 && alpha <= 255) opacity = alpha / 255.0;
  return opacity;
}

void QStyleImageButton::paintColorButton(QPainter *painter, const QButtonStatus &status,
                                         const QStyleOption *option, QRect &textRect) const {
  const Preset *preset = presetFor(backgroundStyle);
  if (preset == nullptr || painter == nullptr || status < 0 || status >= kStatusCount) return;
  const QRect r = optionRect(option);
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), 2, 2);
  painter->fillPath(path, colour(preset->background[status]));
  textRect = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  if (const char *frame = preset->frame[status]) {
    path.setFillRule(Qt::OddEvenFill);
    path.addRoundedRect(QRectF(x1 + 1, y1 + 1, x2 - x1 - 3, y2 - y1 - 3), 2, 2);
    painter->fillPath(path, colour(frame));
    textRect = QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 2, y2 - 2));
  }
}

QRect QStyleImageButton::iconRectIn(const QRect &k, bool hasText) const {
  if (!icon.isValid()) return QRect();
  const int gap = hasText ? spacing : 0;
  const int tw = textSize.width();
  const int th = textSize.height();
  const int iw = iconSize.width();
  const int ih = iconSize.height();
  int x = 0;
  int y = 0;
  switch (layout) {
    case IconLeftOfText:
      x = margins[0] > 0 ? k.left() + margins[0] : k.left() + (k.width() - tw - gap - iw) / 2;
      y = k.top() + (k.height() - ih) / 2;
      break;
    case IconAboveText:
      x = k.left() + (k.width() - iw) / 2;
      y = margins[1] > 0 ? k.top() + margins[1] : k.top() + (k.height() - th - gap - ih) / 2;
      break;
    case IconRightOfText:
      x = margins[2] > 0 ? k.right() - margins[2] - iw
                         : k.right() - iw - (k.width() - tw - gap - iw) / 2;
      y = k.top() + (k.height() - ih) / 2;
      break;
    case IconBelowText:
      x = k.left() + (k.width() - iw) / 2;
      y = margins[3] > 0 ? k.bottom() - margins[3] - ih
                         : k.bottom() - ih - (k.height() - th - gap - ih) / 2;
      break;
  }
  return QRect(x + iconOffset.x(), y + iconOffset.y(), iw, ih);
}

void QStyleImageButton::paintButton(QPainter *painter, const QButtonStatus &status,
                                    const QStyleOptionButton *button, const QStyleOption *option,
                                    const QWidget *widget) const {
  if (painter == nullptr || option == nullptr || status < 0 || status >= kStatusCount) return;
  if (opacity != 1.0) painter->setOpacity(opacity);
  const QRect r = option->rect;
  QRect k = r;

  if (background.isValid()) {
    const int row = status < background.row() ? status : 0;
    background.paint(painter, row, backgroundColumn, r);
  } else if (backgroundStyle != 0) {
    paintColorButton(painter, status, option, k);
  } else {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    auto addShape = [&](const QRectF &shape) {
      if (radius <= 0) {
        path.addRect(shape);
      } else {
        path.addRoundedRect(shape, radius, radius);
      }
    };
    addShape(QRectF(r));
    if (backgroundColors[status].isValid()) painter->fillPath(path, backgroundColors[status]);
    if (borderColors[status].isValid()) {
      addShape(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2));
      painter->fillPath(path, borderColors[status]);
    }
  }

  const QString text = buttonText(button);
  const QRect iconRect = iconRectIn(k, !text.isEmpty());
  if (!iconRect.isNull()) {
    int row = 0;
    if (iconRow >= 0 && iconRow < icon.row()) {
      row = iconRow;
    } else if (status < icon.row()) {
      row = status;
    }
    icon.paint(painter, row, iconColumn, iconRect);
  }

  const bool measuredBefore = textSize.width() >= 0 && textSize.height() >= 0;
  QRect bounding;
  bool drawn = false;
  if (!text.isEmpty()) {
    painter->setPen(textColors[status]);
    painter->setFont(fontFor(widget, painter));
    QRect t = k;
    int flags = Qt::AlignCenter;
    const bool hasIcon = iconRect.isValid() && iconSize.width() > 0 && iconSize.height() > 0;
    bool drawText = true;
    if (!hasIcon) {
      if (margins[0] > 0) {
        t.setLeft(t.left() + margins[0]);
        flags = Qt::AlignLeft | Qt::AlignVCenter;
      } else if (margins[1] > 0) {
        t.setTop(t.top() + margins[1]);
        flags = Qt::AlignHCenter | Qt::AlignTop;
      } else if (margins[2] > 0) {
        t.setRight(t.right() - margins[2]);
        flags = Qt::AlignRight | Qt::AlignVCenter;
      } else if (margins[3] > 0) {
        t.setBottom(t.bottom() - margins[3]);
        flags = Qt::AlignHCenter | Qt::AlignBottom;
      }
      t.setLeft(t.left() + textOffset.x());
      t.setTop(t.top() + textOffset.y());
    } else {
      switch (layout) {
        case IconLeftOfText:
          t.setLeft(iconRect.right() + spacing + textOffset.x());
          t.setTop(t.top() + textOffset.y());
          flags = Qt::AlignLeft | Qt::AlignVCenter;
          break;
        case IconAboveText:
          t.setLeft(t.left() + textOffset.x());
          t.setTop(iconRect.bottom() + spacing + textOffset.y());
          flags = Qt::AlignHCenter | Qt::AlignTop;
          break;
        case IconRightOfText:
          t.setLeft(t.left() + textOffset.x());
          t.setTop(t.top() + textOffset.y());
          t.setRight(iconRect.left() - spacing);
          flags = Qt::AlignRight | Qt::AlignVCenter;
          break;
        case IconBelowText:
          t.setLeft(t.left() + textOffset.x());
          t.setTop(t.top() + textOffset.y());
          t.setBottom(iconRect.top() - spacing);
          flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBottom;
          break;
        default:
          drawText = false;
      }
    }
    // A status whose text colour was never set draws no text.
    if (drawText && textColors[status].isValid()) {
      painter->drawText(t, flags, text, &bounding);
      drawn = true;
    }
  }
  if (text.isEmpty()) return;  // a button without text never measures one
  textSize = drawn ? bounding.size() : QSize(0, 0);
  // The icon was centred with an unmeasured text: paint once more with the real size.
  if (!measuredBefore && !iconRect.isNull() && widget != nullptr && widget->isVisible()) {
    const_cast<QWidget *>(widget)->update();
  }
}

// --- QStyleWhiteButton ---

QStyleWhiteButton::QStyleWhiteButton(bool border) : drawBorder(border) {}

void QStyleWhiteButton::paintButton(QPainter *painter, const QButtonStatus &status,
                                    const QStyleOptionButton *button, const QStyleOption *option,
                                    const QWidget *widget) const {
  static const char *const kBackground[] = {"#FFFFFF", "#F7F9FF", "#EEF2FF", "#F7F8FA",
                                            "#F7F9FF"};
  static const char *const kFrame[] = {"#CCCCCC", "#CCCCCC", "#C0C0C0", "#DDDDDD", "#869CF9"};
  if (painter == nullptr || option == nullptr || status < 0 || status >= kStatusCount) return;
  const QRect r = option->rect;
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), 3, 3);
  painter->fillPath(path, colour(kBackground[status]));
  if (drawBorder) {
    path.setFillRule(Qt::OddEvenFill);
    path.addRoundedRect(QRectF(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2), 3, 3);
    painter->fillPath(path, colour(kFrame[status]));
  }
  painter->setFont(fontFor(widget, painter));
  painter->setPen(QColor("#333333"));
  painter->setOpacity(status == StatusDisabled ? 0.15 : 0.8);
  painter->drawText(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), Qt::AlignCenter,
                    buttonText(button));
}

// --- QStyleBlueButton ---

QStyleBlueButton::QStyleBlueButton() = default;

void QStyleBlueButton::paintButton(QPainter *painter, const QButtonStatus &status,
                                   const QStyleOptionButton *button, const QStyleOption *option,
                                   const QWidget *widget) const {
  static const char *const kBackground[] = {"#2F54EB", "#4E6DEE", "#2F54EB", "#F7F8FA",
                                            "#4E6DEE"};
  if (painter == nullptr || option == nullptr || status < 0 || status >= kStatusCount) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect r = option->rect;
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  QPainterPath path;
  path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), 3, 3);
  painter->fillPath(path, colour(kBackground[status]));
  painter->setFont(fontFor(widget, painter));
  QColor pen(status == StatusDisabled ? QColor(0, 0, 0, 38) : QColor("#FFFFFF"));
  painter->setPen(pen);
  painter->drawText(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), Qt::AlignCenter,
                    buttonText(button));
}

// --- QStyleLinkButton ---

QStyleLinkButton::QStyleLinkButton(TYPE_LINKBUTTON type, bool withUnderline)
    : underline(withUnderline) {
  static const char *const kGray[] = {"#8E9AA9", "#2785FF", "#2785FF", "#808E9AA9"};
  static const char *const kBlue[] = {"#006FFF", "#2785FF", "#0063E5", "#808E9AA9"};
  const char *const *colours = type == LinkGray ? kGray : (type == LinkBlue ? kBlue : nullptr);
  if (colours == nullptr) return;
  for (int i = 0; i < 4; ++i) linkColors[i] = colour(colours[i]);
}

QStyleLinkButton::QStyleLinkButton(bool withUnderline) : QStyleLinkButton(LinkGray, withUnderline) {}

QStyleLinkButton::QStyleLinkButton(const QColor *colors, bool withUnderline)
    : underline(withUnderline) {
  if (colors == nullptr) return;
  for (int i = 0; i < 4; ++i) linkColors[i] = colors[i];
}

void QStyleLinkButton::setTextAlignment(int flags) { textAlignment = flags; }

void QStyleLinkButton::paintButton(QPainter *painter, const QButtonStatus &status,
                                   const QStyleOptionButton *button, const QStyleOption *option,
                                   const QWidget *widget) const {
  if (painter == nullptr || option == nullptr) return;
  if (backgroundVisible) painter->fillRect(option->rect, Qt::blue);
  QFont font = fontFor(widget, painter);
  font.setUnderline(underline);
  painter->setFont(font);
  const int index = status == StatusFocus ? StatusNormal : status;
  const QColor &pen = linkColors[index >= 0 && index < 4 ? index : 0];
  painter->setPen(pen);
  QRect bounding;
  // Colours never set (an unknown link type) draw no text; the dot still finds its place.
  if (pen.isValid()) {
    painter->drawText(option->rect, textAlignment, buttonText(button), &bounding);
  }
  if (redDotVisible) {
    QPainterPath dot;
    dot.addRoundedRect(QRectF(bounding.right() + 3, bounding.top() - 3, 8, 8), 4, 4);
    painter->fillPath(dot, QBrush(Qt::red));
  }
}
