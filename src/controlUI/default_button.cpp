#include "controlUI/default_button.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "qtessella/CRenderEngine.h"
#include "qtessella/QImageHelper.h"
#ifndef ZEPH_DEFAULT_BUTTON_TOOLTIP
#include "controlUI/helper_tool_tips.h"
#endif

namespace {

// White brightening laid over a gradient body in the hover, pressed and disabled states.
QColor overlayFor(int status) {
  switch (status) {
    case 1:
      return QColor(255, 255, 255, 38);
    case 2:
      return QColor(255, 255, 255, 15);
    case 3:
      return QColor(255, 255, 255, 102);
    default:
      return QColor();
  }
}

// Stops at i / n: the last colour is reached at (n - 1) / n and fills the rest.
QLinearGradient diagonalGradient(const QList<QColor> &colours, qreal width, qreal height) {
  QLinearGradient gradient(0, 0, width, height);
  const qreal n = static_cast<qreal>(colours.size());
  for (int i = 0; i < colours.size(); ++i) gradient.setColorAt(i / n, colours.at(i));
  return gradient;
}

// The state a mouse event leads to on an enabled button, or -1 when it changes nothing.
int statusAfter(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
      return 2;
    case QEvent::MouseButtonRelease:
    case QEvent::Enter:
      return 1;
    case QEvent::Leave:
      return 0;
    default:
      return -1;
  }
}

template <typename T>
const T &byStatus(int status, const T &normal, const T &hover, const T &pressed,
                  const T &disabled, const T &other) {
  switch (status) {
    case 0:
      return normal;
    case 1:
      return hover;
    case 2:
      return pressed;
    case 3:
      return disabled;
    default:
      return other;
  }
}

#ifndef ZEPH_DEFAULT_BUTTON_TOOLTIP
// Creates the bubble on first use, as a child of the button that watches it.
void setBubbleText(QHelperToolTips *&bubble, QPushButton *button, const QString &text) {
  if (bubble != nullptr) {
    bubble->setToolTipText(text);
    return;
  }
  bubble = new QHelperToolTips(button, text);
  bubble->installEventFilter(button);
}

// Applies a mouse event to the status and the bubble; true when the status changed.
bool trackMouse(QPushButton *button, QHelperToolTips *bubble, QPoint offset, QObject *watched,
                QEvent *event, int &status) {
  if (bubble != nullptr && watched == bubble && event->type() == QEvent::Enter) {
    bubble->hide();
    return false;
  }
  if (watched != button || !button->isEnabled()) return false;
  const int next = statusAfter(event->type());
  if (next < 0) return false;
  status = next;
  if (bubble != nullptr) {
    if (event->type() == QEvent::Enter) {
      bubble->move(button->mapToGlobal(
          QPoint(button->width() / 2 + offset.x(), button->height() + offset.y())));
      bubble->show();
    } else if (event->type() != QEvent::MouseButtonRelease) {
      bubble->hide();
    }
  }
  return true;
}
#else
bool trackMouse(QPushButton *button, QObject *watched, QEvent *event, int &status) {
  if (watched != button || !button->isEnabled()) return false;
  const int next = statusAfter(event->type());
  if (next < 0) return false;
  status = next;
  return true;
}
#endif

}  // namespace

// --- QDefaultButton ---

QDefaultButton::QDefaultButton(QWidget *parent)
    : QDefaultButton(parent, {}, {}, {}, {}, 3, QColor(), QColor(), QColor(), QColor()) {}

QDefaultButton::QDefaultButton(QWidget *parent, QList<QColor> normal, QList<QColor> hover,
                               QList<QColor> pressed, QList<QColor> disabled, int cornerRadius,
                               QColor normalText, QColor hoverText, QColor pressedText,
                               QColor disabledText)
    : QPushButton(parent),
      radius(cornerRadius),
      normalColors(std::move(normal)),
      hoverColors(std::move(hover)),
      pressedColors(std::move(pressed)),
      disabledColors(std::move(disabled)),
      normalTextColor(normalText),
      hoverTextColor(hoverText),
      pressedTextColor(pressedText),
      disabledTextColor(disabledText) {
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
  initLoadIcon();
}

QDefaultButton::~QDefaultButton() {
  if (loadTimer.isActive()) loadTimer.stop();
  delete loadingIcon;
}

void QDefaultButton::initLoadIcon() {
  loadingIcon = new QImageHelper(QStringLiteral(":/Img/res/loading_18x18.svg"), 1, 1);
  loadTimer.setInterval(100);
  connect(&loadTimer, &QTimer::timeout, this, &QDefaultButton::onLoadTimer);
}

void QDefaultButton::setColor(QList<QColor> normal, QList<QColor> hover, QList<QColor> pressed,
                              QList<QColor> disabled, int cornerRadius, QColor normalText,
                              QColor hoverText, QColor pressedText, QColor disabledText) {
  normalColors = std::move(normal);
  hoverColors = std::move(hover);
  pressedColors = std::move(pressed);
  disabledColors = std::move(disabled);
  radius = cornerRadius;
  normalTextColor = normalText;
  hoverTextColor = hoverText;
  pressedTextColor = pressedText;
  disabledTextColor = disabledText;
  update();
}

#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
void QDefaultButton::setToolTipText(const QString &text) {
  helpText = text;
  setToolTip(text);
}
QString QDefaultButton::toolTipText() const { return helpText; }
QWidget *QDefaultButton::helpBubble() const { return nullptr; }
#else
void QDefaultButton::setToolTipText(const QString &text) { setBubbleText(helpTip, this, text); }
QString QDefaultButton::toolTipText() const {
  return helpTip != nullptr ? helpTip->toolTipText() : QString();
}
QWidget *QDefaultButton::helpBubble() const { return helpTip; }
#endif

void QDefaultButton::setEnabled(bool enabled) {
  QWidget::setEnabled(enabled);
  status = enabled ? 0 : 3;
  update();
}

void QDefaultButton::setDisabled(bool disabled) {
  QWidget::setDisabled(disabled);
  status = disabled ? 3 : 0;
  update();
}

void QDefaultButton::startLoading() {
  loading = true;
  loadTimer.start();
  update();
}

void QDefaultButton::stopLoading() {
  angle = 0;
  loading = false;
  loadTimer.stop();
  update();
}

void QDefaultButton::onLoadTimer() {
  angle = angle > 324 ? 0 : angle + 36;
  update();
}

bool QDefaultButton::eventFilter(QObject *watched, QEvent *event) {
#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
  if (trackMouse(this, watched, event, status)) update();
#else
  if (trackMouse(this, helpTip, helpTipOffset, watched, event, status)) update();
#endif
  return QObject::eventFilter(watched, event);
}

void QDefaultButton::paintEvent(QPaintEvent *) {
  static const QList<QColor> kNone;
  static const QColor kInvalid;
  const QList<QColor> &colours =
      byStatus(status, normalColors, hoverColors, pressedColors, disabledColors, kNone);
  const QColor &textColour = byStatus(status, normalTextColor, hoverTextColor, pressedTextColor,
                                      disabledTextColor, kInvalid);
  const int w = width();
  const int h = height();
  QPainter painter(this);
  QPainterPath body;
  body.addRoundedRect(QRectF(0, 0, w, h), radius, radius, Qt::AbsoluteSize);
  if (colours.size() == 1) {
    painter.fillPath(body, colours.first());
  } else if (colours.size() >= 2) {
    painter.fillPath(body, diagonalGradient(colours, w, h));
    const QColor overlay = overlayFor(status);
    if (overlay.isValid()) painter.fillPath(body, overlay);
  }
  QFont font = this->font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(textColour);
  if (loading) {
    painter.translate((w - 1) / 2, (h - 1) / 2);
    painter.rotate(angle);
    if (loadingIcon != nullptr && loadingIcon->isValid()) {
      const QSize whole = loadingIcon->size(-1, -1);
      loadingIcon->paint(&painter, 0, 0, QRect(-9, -9, whole.width(), whole.height()));
    }
    return;
  }
  QString caption = text();
  QRect used;
  CRenderEngine::DrawText(painter, caption, QRect(0, 0, w, h), used, Qt::AlignCenter, false);
}

// --- QVipDefaultButton ---

QVipDefaultButton::QVipDefaultButton(QWidget *parent)
    : QVipDefaultButton(parent, {}, {}, {}, {}, 3, QColor(), QColor(), QColor(), QColor()) {}

QVipDefaultButton::QVipDefaultButton(QWidget *parent, QList<QColor> normal,
                                     QList<QColor> hover, QList<QColor> pressed,
                                     QList<QColor> disabled, int cornerRadius,
                                     QColor normalText, QColor hoverText, QColor pressedText,
                                     QColor disabledText)
    : QPushButton(parent),
      radius(cornerRadius),
      normalColors(std::move(normal)),
      hoverColors(std::move(hover)),
      pressedColors(std::move(pressed)),
      disabledColors(std::move(disabled)),
      normalTextColor(normalText),
      hoverTextColor(hoverText),
      pressedTextColor(pressedText),
      disabledTextColor(disabledText) {
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
}

void QVipDefaultButton::setColor(QList<QColor> normal, QList<QColor> hover,
                                 QList<QColor> pressed, QList<QColor> disabled,
                                 int cornerRadius, QColor normalText, QColor hoverText,
                                 QColor pressedText, QColor disabledText) {
  normalColors = std::move(normal);
  hoverColors = std::move(hover);
  pressedColors = std::move(pressed);
  disabledColors = std::move(disabled);
  radius = cornerRadius;
  normalTextColor = normalText;
  hoverTextColor = hoverText;
  pressedTextColor = pressedText;
  disabledTextColor = disabledText;
  update();
}

void QVipDefaultButton::setBorderColor(QColor normal, QColor hover, QColor pressed,
                                       QColor disabled) {
  normalBorderColor = normal;
  hoverBorderColor = hover;
  pressedBorderColor = pressed;
  disabledBorderColor = disabled;
}

#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
void QVipDefaultButton::setToolTipText(const QString &text) {
  helpText = text;
  setToolTip(text);
}
QString QVipDefaultButton::toolTipText() const { return helpText; }
QWidget *QVipDefaultButton::helpBubble() const { return nullptr; }
#else
void QVipDefaultButton::setToolTipText(const QString &text) {
  setBubbleText(helpTip, this, text);
}
QString QVipDefaultButton::toolTipText() const {
  return helpTip != nullptr ? helpTip->toolTipText() : QString();
}
QWidget *QVipDefaultButton::helpBubble() const { return helpTip; }
#endif

void QVipDefaultButton::setEnabled(bool enabled) {
  QWidget::setEnabled(enabled);
  status = enabled ? 0 : 3;
  update();
}

void QVipDefaultButton::setDisabled(bool disabled) {
  QWidget::setDisabled(disabled);
  status = disabled ? 3 : 0;
  update();
}

bool QVipDefaultButton::eventFilter(QObject *watched, QEvent *event) {
#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
  if (trackMouse(this, watched, event, status)) update();
#else
  if (trackMouse(this, helpTip, helpTipOffset, watched, event, status)) update();
#endif
  return QObject::eventFilter(watched, event);
}

void QVipDefaultButton::paintEvent(QPaintEvent *) {
  static const QList<QColor> kNone;
  static const QColor kInvalid;
  const QList<QColor> &colours =
      byStatus(status, normalColors, hoverColors, pressedColors, disabledColors, kNone);
  const QColor &textColour = byStatus(status, normalTextColor, hoverTextColor, pressedTextColor,
                                      disabledTextColor, kInvalid);
  const QColor &borderColour = byStatus(status, normalBorderColor, hoverBorderColor,
                                        pressedBorderColor, disabledBorderColor, kInvalid);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect body(QPoint(margin.left(), margin.top()),
                   QPoint(width() - 1 + margin.right(), height() - 1 + margin.bottom()));
  const QPen borderPen(borderColour, 1);
  if (colours.size() == 1) {
    painter.fillRect(body.translated(1, 1), colours.first());
    painter.setPen(borderPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, radius, radius);
  } else if (colours.size() >= 2) {
    painter.setBrush(diagonalGradient(colours, body.width(), body.height()));
    painter.setPen(borderPen);
    painter.drawRoundedRect(body, radius, radius);
    const QColor overlay = overlayFor(status);
    if (overlay.isValid()) {
      QPainterPath shape;
      shape.addRoundedRect(body, radius, radius);
      painter.fillPath(shape, overlay);
    }
  }
  QFont font = this->font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(textColour);
  QString caption = text();
  QRect used;
  CRenderEngine::DrawText(painter, caption, body, used, Qt::AlignCenter, false);
}

// --- QBluePushButtonRound3 ---

QBluePushButtonRound3::QBluePushButtonRound3(QWidget *parent) : QDefaultButton(parent) {
  const QList<QColor> blue{QColor("#52A1FB"), QColor("#347BF6")};
  const QColor white("#FFFFFF");
  setColor(blue, blue, blue, blue, 3, white, white, white, white);
}
