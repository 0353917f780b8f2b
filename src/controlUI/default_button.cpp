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

void drawCaption(QPainter &painter, const QPushButton *button, const QColor &colour,
                 const QRect &area) {
  QFont font = button->font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(colour);
  QString caption = button->text();
  QRect used;
  CRenderEngine::DrawText(painter, caption, area, used, Qt::AlignCenter, false);
}

}  // namespace

// --- DefaultButtonColours ---

void DefaultButtonColours::set(QList<QColor> normal, QList<QColor> hover, QList<QColor> pressed,
                               QList<QColor> disabled, int cornerRadius, QColor normalText,
                               QColor hoverText, QColor pressedText, QColor disabledText) {
  bodies[0] = std::move(normal);
  bodies[1] = std::move(hover);
  bodies[2] = std::move(pressed);
  bodies[3] = std::move(disabled);
  radius = cornerRadius;
  texts[0] = normalText;
  texts[1] = hoverText;
  texts[2] = pressedText;
  texts[3] = disabledText;
}

const QList<QColor> &DefaultButtonColours::body(int status) const {
  static const QList<QColor> kNone;
  return (status >= 0 && status < 4) ? bodies[status] : kNone;
}

QColor DefaultButtonColours::text(int status) const {
  return (status >= 0 && status < 4) ? texts[status] : QColor();
}

// --- DefaultButtonHelp ---

#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
void DefaultButtonHelp::setText(QPushButton *button, const QString &text) {
  helpText = text;
  button->setToolTip(text);
}
QString DefaultButtonHelp::text() const { return helpText; }
QWidget *DefaultButtonHelp::bubble() const { return nullptr; }

bool DefaultButtonHelp::track(QPushButton *button, QObject *watched, QEvent *event,
                              int &status) {
  if (watched != button || !button->isEnabled()) return false;
  const int next = statusAfter(event->type());
  if (next < 0) return false;
  status = next;
  return true;
}
#else
void DefaultButtonHelp::setText(QPushButton *button, const QString &text) {
  if (helpTip != nullptr) {
    helpTip->setToolTipText(text);
    return;
  }
  helpTip = new QHelperToolTips(button, text);
  helpTip->installEventFilter(button);
}
QString DefaultButtonHelp::text() const {
  return helpTip != nullptr ? helpTip->toolTipText() : QString();
}
QWidget *DefaultButtonHelp::bubble() const { return helpTip; }

bool DefaultButtonHelp::track(QPushButton *button, QObject *watched, QEvent *event,
                              int &status) {
  if (helpTip != nullptr && watched == helpTip && event->type() == QEvent::Enter) {
    helpTip->hide();
    return false;
  }
  if (watched != button || !button->isEnabled()) return false;
  const int next = statusAfter(event->type());
  if (next < 0) return false;
  status = next;
  if (helpTip != nullptr) {
    if (event->type() == QEvent::Enter) {
      helpTip->move(button->mapToGlobal(
          QPoint(button->width() / 2 + offset.x(), button->height() + offset.y())));
      helpTip->show();
    } else if (event->type() != QEvent::MouseButtonRelease) {
      helpTip->hide();
    }
  }
  return true;
}
#endif

// --- QDefaultButton ---

QDefaultButton::QDefaultButton(QWidget *parent)
    : QDefaultButton(parent, {}, {}, {}, {}, 3, QColor(), QColor(), QColor(), QColor()) {}

QDefaultButton::QDefaultButton(QWidget *parent, QList<QColor> normal, QList<QColor> hover,
                               QList<QColor> pressed, QList<QColor> disabled, int cornerRadius,
                               QColor normalText, QColor hoverText, QColor pressedText,
                               QColor disabledText)
    : QPushButton(parent) {
  colours.set(std::move(normal), std::move(hover), std::move(pressed), std::move(disabled),
              cornerRadius, normalText, hoverText, pressedText, disabledText);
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
  colours.set(std::move(normal), std::move(hover), std::move(pressed), std::move(disabled),
              cornerRadius, normalText, hoverText, pressedText, disabledText);
  update();
}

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
  if (help.track(this, watched, event, status)) update();
  return QObject::eventFilter(watched, event);
}

void QDefaultButton::paintEvent(QPaintEvent *) {
  const QList<QColor> &body = colours.body(status);
  const int w = width();
  const int h = height();
  QPainter painter(this);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, 0, w, h), colours.radius, colours.radius, Qt::AbsoluteSize);
  if (body.size() == 1) {
    painter.fillPath(shape, body.first());
  } else if (body.size() >= 2) {
    painter.fillPath(shape, diagonalGradient(body, w, h));
    const QColor overlay = overlayFor(status);
    if (overlay.isValid()) painter.fillPath(shape, overlay);
  }
  if (!loading) {
    drawCaption(painter, this, colours.text(status), QRect(0, 0, w, h));
    return;
  }
  painter.translate((w - 1) / 2, (h - 1) / 2);
  painter.rotate(angle);
  if (loadingIcon != nullptr && loadingIcon->isValid()) {
    const QSize whole = loadingIcon->size(-1, -1);
    loadingIcon->paint(&painter, 0, 0, QRect(-9, -9, whole.width(), whole.height()));
  }
}

// --- QVipDefaultButton ---

QVipDefaultButton::QVipDefaultButton(QWidget *parent)
    : QVipDefaultButton(parent, {}, {}, {}, {}, 3, QColor(), QColor(), QColor(), QColor()) {}

QVipDefaultButton::QVipDefaultButton(QWidget *parent, QList<QColor> normal,
                                     QList<QColor> hover, QList<QColor> pressed,
                                     QList<QColor> disabled, int cornerRadius,
                                     QColor normalText, QColor hoverText, QColor pressedText,
                                     QColor disabledText)
    : QPushButton(parent) {
  colours.set(std::move(normal), std::move(hover), std::move(pressed), std::move(disabled),
              cornerRadius, normalText, hoverText, pressedText, disabledText);
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
}

void QVipDefaultButton::setColor(QList<QColor> normal, QList<QColor> hover,
                                 QList<QColor> pressed, QList<QColor> disabled,
                                 int cornerRadius, QColor normalText, QColor hoverText,
                                 QColor pressedText, QColor disabledText) {
  colours.set(std::move(normal), std::move(hover), std::move(pressed), std::move(disabled),
              cornerRadius, normalText, hoverText, pressedText, disabledText);
  update();
}

void QVipDefaultButton::setBorderColor(QColor normal, QColor hover, QColor pressed,
                                       QColor disabled) {
  borderColours[0] = normal;
  borderColours[1] = hover;
  borderColours[2] = pressed;
  borderColours[3] = disabled;
}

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
  if (help.track(this, watched, event, status)) update();
  return QObject::eventFilter(watched, event);
}

void QVipDefaultButton::paintEvent(QPaintEvent *) {
  const QList<QColor> &body = colours.body(status);
  const QColor border = (status >= 0 && status < 4) ? borderColours[status] : QColor();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect area(QPoint(margin.left(), margin.top()),
                   QPoint(width() - 1 + margin.right(), height() - 1 + margin.bottom()));
  const QPen borderPen(border, 1);
  const int radius = colours.radius;
  if (body.size() == 1) {
    painter.fillRect(area.translated(1, 1), body.first());
    painter.setPen(borderPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, radius, radius);
  } else if (body.size() >= 2) {
    // The gradient runs from the widget's origin, not from the body's corner.
    painter.setBrush(diagonalGradient(body, area.width(), area.height()));
    painter.setPen(borderPen);
    painter.drawRoundedRect(area, radius, radius);
    const QColor overlay = overlayFor(status);
    if (overlay.isValid()) {
      QPainterPath shape;
      shape.addRoundedRect(area, radius, radius);
      painter.fillPath(shape, overlay);
    }
  }
  drawCaption(painter, this, colours.text(status), area);
}

// --- QBluePushButtonRound3 ---

QBluePushButtonRound3::QBluePushButtonRound3(QWidget *parent) : QDefaultButton(parent) {
  const QList<QColor> blue{QColor("#52A1FB"), QColor("#347BF6")};
  const QColor white("#FFFFFF");
  setColor(blue, blue, blue, blue, 3, white, white, white, white);
}
