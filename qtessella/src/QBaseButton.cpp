#include "qtessella/QBaseButton.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "qtessella/CRenderEngine.h"

namespace {

constexpr int kStates = 5;

// A strip rendered as an icon at the given size, so vector images scale.
QPixmap rendered(const QString &path, const QSize &size) {
  return QIcon(path).pixmap(size);
}

}  // namespace

QBaseButton::QBaseButton(QWidget *parent) : QPushButton(parent) {
  installEventFilter(this);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

QBaseButton::QBaseButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {
  installEventFilter(this);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

bool QBaseButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    if (!isEnabled()) {
      state = Disabled;
    } else {
      if (state == Disabled) state = Normal;
      const auto *mouse = static_cast<QMouseEvent *>(event);
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
          if (mouse->button() == Qt::LeftButton) state = Pressed;
          break;
        case QEvent::MouseButtonRelease:
          if (mouse->button() == Qt::LeftButton) state = Hover;
          break;
        case QEvent::FocusIn:
          if (state == Normal) state = Focused;
          break;
        case QEvent::FocusOut:
        case QEvent::Leave:
        case QEvent::WindowDeactivate:
          state = Normal;
          break;
        default:
          break;
      }
    }
  }
  return QPushButton::eventFilter(watched, event);
}

void QBaseButton::focusOutEvent(QFocusEvent *event) {
  QPushButton::focusOutEvent(event);
  update();
}

void QBaseButton::enterEvent(QEnterEvent *event) {
  QPushButton::enterEvent(event);
  if (state != Disabled) state = Hover;
  update();
}

void QBaseButton::leaveEvent(QEvent *event) {
  QPushButton::leaveEvent(event);
  if (state != Disabled) state = hasFocus() ? Focused : Normal;
  update();
}

QPushButtonEx::QPushButtonEx(QWidget *parent, const QString &background, const QSize &cell)
    : QBaseButton(parent) {
  init(background, cell);
}

QPushButtonEx::QPushButtonEx(const QString &text, QWidget *parent, const QString &background,
                             const QSize &cell)
    : QBaseButton(text, parent) {
  init(background, cell);
}

void QPushButtonEx::init(const QString &background, const QSize &cell) {
  font = QApplication::font();
  textColors = {{0, QColor(0x33, 0x33, 0x33)}, {1, QColor(0, 0, 0)}, {2, QColor(0, 0, 0)},
                {3, QColor(0xaa, 0xaa, 0xaa)}, {4, QColor(0, 0, 0)}};
  backgroundPath = background;
  cellSize = cell;
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

QMap<int, QPixmap> QPushButtonEx::cutStates(const QPixmap &strip, const QSize &cell,
                                            bool iconTable, bool areaForm, bool *used) {
  QMap<int, QPixmap> states;
  *used = false;
  if (strip.isNull() || cell.height() <= 0 || cell.width() <= 0) return states;
  if (strip.height() % cell.height() != 0) return states;
  const int cells = strip.height() / cell.height();
  const auto cellAt = [&](int index) {
    return strip.copy(0, index * cell.height(), iconTable ? cell.width() : strip.width(),
                      cell.height());
  };
  QList<int> pick;  // cell index per state 0..4
  switch (cells) {
    case 1:
      pick = {0, 0, 0, 0, 0};
      break;
    case 2:
      pick = iconTable ? QList<int>{0, 0, 0, 1, 0} : QList<int>{0, 0, 1, 0, 0};
      break;
    case 3:
      if (areaForm) return states;
      pick = {0, 1, 2, 0, 0};
      break;
    case 4:
      pick = {0, 1, 2, 3, 0};
      break;
    case 5:
      if (areaForm) return states;
      pick = {0, 1, 2, 3, 4};
      break;
    default:
      return states;
  }
  for (int state = 0; state < kStates; ++state) states.insert(state, cellAt(pick.at(state)));
  *used = true;
  return states;
}

void QPushButtonEx::SetBackGround(const QString &path, const QSize &cell, int cells) {
  QPixmap strip;
  QSize cut = cell;
  if (cells >= 1) {
    strip = rendered(path, QSize(cell.width(), cell.height() * cells));
    if (!strip.isNull()) cut = QSize(strip.width(), strip.height() / cells);
  } else {
    strip = QPixmap(path);
  }
  if (strip.isNull() || cell.isNull() || cell == QSize(0, 0)) {
    for (int state = 0; state < 4; ++state) backgroundImages.remove(state);
    return;
  }
  backgroundKindValue = 1;
  bool used = false;
  const QMap<int, QPixmap> cut_ = cutStates(strip, QSize(strip.width(), cut.height()), false,
                                            false, &used);
  if (used) backgroundImages = cut_;
  update();
}

void QPushButtonEx::SetBackGround(const QString &path, const QRect &area, const QSize &cell) {
  const QPixmap image(path);
  if (image.isNull() || cell == QSize(0, 0)) return;
  backgroundKindValue = 1;
  bool used = false;
  const QMap<int, QPixmap> cut = cutStates(image.copy(area), cell, true, true, &used);
  if (used) backgroundImages = cut;
  update();
}

void QPushButtonEx::SetBackGround(const QString &path, const QRect &normal, const QRect &hover,
                                  const QRect &pressed, const QRect &disabled) {
  const QPixmap image(path);
  if (image.isNull()) return;
  backgroundImages = {{0, image.copy(normal)}, {1, image.copy(hover)}, {2, image.copy(pressed)},
                      {3, image.copy(disabled)}, {4, image.copy(normal)}};
  backgroundKindValue = 1;
  update();
}

void QPushButtonEx::SetBackGround(const QColor &normal, const QColor &hover,
                                  const QColor &pressed, const QColor &disabled,
                                  const QColor &focused) {
  fillColors = {{0, normal}, {1, hover}, {2, pressed}, {3, disabled}, {4, focused}};
  backgroundKindValue = 2;
  update();
}

void QPushButtonEx::SetBackGround(const QPixmap &normal, const QPixmap &hover,
                                  const QPixmap &pressed, const QPixmap &disabled,
                                  const QPixmap &focused) {
  backgroundImages = {{0, normal}, {1, hover}, {2, pressed}, {3, disabled}, {4, focused}};
  backgroundKindValue = 1;
  update();
}

void QPushButtonEx::SetIcon(const QString &path, QSize iconSize, const QSize &cell) {
  const QPixmap strip = rendered(path, iconSize);
  if (strip.isNull() || cell == QSize(0, 0)) return;
  bool used = false;
  const QMap<int, QPixmap> cut = cutStates(strip, cell, true, false, &used);
  if (used) icons = cut;
  update();
}

void QPushButtonEx::SetTextColor(const QColor &normal, const QColor &hover,
                                 const QColor &pressed, const QColor &disabled,
                                 const QColor &focused) {
  textColors = {{0, normal}, {1, hover}, {2, pressed}, {3, disabled}, {4, focused}};
}

void QPushButtonEx::SetTextColorAll(const QColor &color) {
  SetTextColor(color, color, color, QColor(0xaa, 0xaa, 0xaa), color);
}

void QPushButtonEx::SetBorderColor(const QColor &normal, const QColor &hover,
                                   const QColor &pressed, const QColor &disabled) {
  borderColors = {{0, normal}, {1, hover}, {2, pressed}, {3, disabled}, {4, pressed}};
  update();
}

void QPushButtonEx::SetFontSize(int pixelSize, int offset) {
  font.setPixelSize(pixelSize);
  textOffset = offset;
}

void QPushButtonEx::SetTextAlign(int alignment) { textAlignment = alignment; }
void QPushButtonEx::SetPadding(int value) { padding = value; }
void QPushButtonEx::SetSpacing(int value) { spacing = value; }

void QPushButtonEx::initBackground() {
  if (backgroundKindValue == 0) SetBackGround(backgroundPath, cellSize, -1);
}

QSize QPushButtonEx::sizeHint() const { return QPushButton::sizeHint() - QSize(17, 7); }

void QPushButtonEx::showEvent(QShowEvent *event) {
  QBaseButton::showEvent(event);
  if (!firstShowPending) return;
  firstShowPending = false;
  initBackground();
}

void QPushButtonEx::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setOpacity(opacity);
  drawButton(&painter, contentsRect());
}

void QPushButtonEx::drawButton(QPainter *painter, const QRect &rect) {
  const int s = state;
  if (backgroundImages.contains(s) && !backgroundImages.value(s).isNull()) {
    painter->drawPixmap(rect, backgroundImages.value(s));
  } else if (fillColors.contains(s)) {
    painter->fillRect(rect, fillColors.value(s));
    // Without a border colour for the state, no outline is drawn.
    if (borderColors.value(s).isValid()) {
      CRenderEngine::DrawRect(painter, rect.adjusted(0, 0, -1, -1), borderColors.value(s), 0);
    }
  }
  QRect textArea = rect;
  textArea.setLeft(rect.left() + padding);
  if (icons.contains(s) && !icons.value(s).isNull()) {
    const QPixmap icon = icons.value(s);
    const double x = rect.left() + padding;
    const double y = rect.top() + (rect.height() - icon.height()) / 2.0;
    painter->drawPixmap(QPointF(x, y), icon);
    textArea.setLeft(int(x + icon.width()) + spacing);
  }
  if (textAlignment & Qt::AlignRight) textArea.setRight(textArea.right() - padding);
  textArea.setTop(rect.top() - textOffset);
  painter->setFont(font);
  painter->setPen(textColors.value(s));
  painter->drawText(textArea, textAlignment, text());
}

QHelpLinkButtonStyle::QHelpLinkButtonStyle() = default;

void QHelpLinkButtonStyle::polish(QWidget *widget) {
  if (qobject_cast<QPushButton *>(widget) != nullptr) widget->setAttribute(Qt::WA_Hover, true);
  QProxyStyle::polish(widget);
}

void QHelpLinkButtonStyle::unpolish(QWidget *widget) {
  if (qobject_cast<QPushButton *>(widget) != nullptr) widget->setAttribute(Qt::WA_Hover, false);
  QProxyStyle::unpolish(widget);
}

void QHelpLinkButtonStyle::slot_set_alpha(qreal value) { alpha = value; }

QColor QHelpLinkButtonStyle::linkColor(QStyle::State state) {
  if (state & (State_Sunken | State_On)) return QColor(0x00, 0x66, 0xcc);
  if (state & State_MouseOver) return QColor(0x00, 0x7a, 0xff);
  if (state & State_Enabled) return QColor(0x77, 0x77, 0x77);
  return QColor(0xdd, 0xdd, 0xdd);
}

void QHelpLinkButtonStyle::drawControl(ControlElement element, const QStyleOption *option,
                                       QPainter *painter, const QWidget *widget) const {
  const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
  if (element != CE_PushButton || button == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  painter->save();
  painter->setOpacity(alpha);
  QFont font = QApplication::font();
  font.setPixelSize(12);
  font.setUnderline(true);
  painter->setFont(font);
  painter->setPen(linkColor(option->state));
  painter->drawText(option->rect, Qt::AlignLeft | Qt::AlignVCenter, button->text);
  painter->restore();
}
