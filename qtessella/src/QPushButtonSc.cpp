#include "qtessella/QPushButtonSc.h"

#include <QEvent>

// --- QPushButtonSc ---

QPushButtonSc::QPushButtonSc(BackgroundStyle style, const QString &text, const QSize &size,
                             QWidget *parent)
    : QPushButton(parent), buttonStyle(new QStyleImageButton(style)) {
  if (!text.isEmpty()) setText(text);
  if (size.width() >= 0 && size.height() >= 0) QWidget::setFixedSize(size);
  finishConstruction();
}

QPushButtonSc::QPushButtonSc(QWidget *parent)
    : QPushButton(parent), buttonStyle(new QStyleImageButton()) {
  finishConstruction();
}

QPushButtonSc::QPushButtonSc(const QString &path, int rows, int columns, int column,
                             QWidget *parent)
    : QPushButton(parent), buttonStyle(new QStyleImageButton(path, rows, columns, column)) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  finishConstruction();
}

QPushButtonSc::QPushButtonSc(const QPixmap &pixmap, int rows, int columns, int column,
                             QWidget *parent)
    : QPushButton(parent), buttonStyle(new QStyleImageButton(pixmap, rows, columns, column)) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  finishConstruction();
}

QPushButtonSc::QPushButtonSc(QStyleImageButton *style, QWidget *parent)
    : QPushButton(parent), buttonStyle(style) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  finishConstruction();
}

// setStyle does not take ownership; the style goes once nothing can paint with it any more.
QPushButtonSc::~QPushButtonSc() {
  QStyleImageButton *style = buttonStyle;
  buttonStyle = nullptr;
  QWidget::setStyle(nullptr);
  delete style;
}

void QPushButtonSc::finishConstruction() {
  if (buttonStyle != nullptr) QWidget::setStyle(buttonStyle);
  installEventFilter(this);
}

QStyleImageButton *QPushButtonSc::ensureStyle() {
  if (buttonStyle == nullptr) {
    buttonStyle = new QStyleImageButton();
    QWidget::setStyle(buttonStyle);
  }
  return buttonStyle;
}

void QPushButtonSc::restyle() {
  if (buttonStyle == nullptr || !isVisible()) return;
  buttonStyle->unpolish(this);
  buttonStyle->polish(this);
  update();
}

void QPushButtonSc::setMargin(int left, int top, int right, int bottom) {
  if (buttonStyle == nullptr) return;
  buttonStyle->setMargin(left, top, right, bottom);
  restyle();
}

void QPushButtonSc::setIcon(const QString &path, const QSize &size,
                            QStyleImageButton::IconTextlayout layout, int rows, int columns,
                            int row, int column, int spacing) {
  if (buttonStyle == nullptr) return;
  buttonStyle->setIcon(path, size, layout, rows, columns, row, column, spacing);
  restyle();
}

void QPushButtonSc::setIconOffeset(QPoint offset) {
  if (buttonStyle != nullptr) buttonStyle->iconOffset = offset;
}

void QPushButtonSc::setTextOffeset(QPoint offset) {
  if (buttonStyle != nullptr) buttonStyle->textOffset = offset;
}

void QPushButtonSc::setBackground(const QString &path, int rows, int columns, int column) {
  if (buttonStyle == nullptr) {
    buttonStyle = new QStyleImageButton(path, rows, columns, column);
    QWidget::setStyle(buttonStyle);
  } else {
    buttonStyle->setBackground(path, rows, columns, column);
  }
  restyle();
}

void QPushButtonSc::setBackground(const QPixmap &pixmap, int rows, int columns, int column) {
  ensureStyle()->setBackground(pixmap, rows, columns, column);
  restyle();
}

void QPushButtonSc::setBackground(const QColor *colors) {
  ensureStyle()->setBackground(colors);
  restyle();
}

void QPushButtonSc::setBorderColor(const QColor *colors, int radius) {
  ensureStyle()->setBorderColor(colors, radius);
  restyle();
}

void QPushButtonSc::setStyle(BackgroundStyle style, const QString &text) {
  if (!text.isEmpty()) setText(text);
  if (buttonStyle == nullptr) return;
  buttonStyle->setBackground(static_cast<int>(style));
  restyle();
}

void QPushButtonSc::setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                                 const QColor &disabled, const QColor &focus) {
  if (buttonStyle != nullptr) buttonStyle->setTextColor(normal, hover, pressed, disabled, focus);
}

void QPushButtonSc::setTextColor(const QColor &color) {
  if (buttonStyle != nullptr) buttonStyle->setTextColor(color);
}

void QPushButtonSc::setTextColor(QProxyStyleBaseButton::QButtonStatus status,
                                 const QColor &color) {
  if (buttonStyle != nullptr) buttonStyle->setTextColor(status, color);
}

void QPushButtonSc::setTextColor(const QColor *colors) {
  if (buttonStyle != nullptr) buttonStyle->setTextColor(colors);
}

double QPushButtonSc::setAlpha(int alpha) {
  return buttonStyle != nullptr ? buttonStyle->setAlpha(alpha) : 1.0;
}

void QPushButtonSc::setFixedSize(const QSize &size) { QWidget::setFixedSize(size); }

void QPushButtonSc::setFixedSize(int width, int height) { QWidget::setFixedSize(width, height); }

bool QPushButtonSc::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::Enter:
      case QEvent::Leave:
        update();
        break;
      default:
        break;
    }
  }
  return QPushButton::eventFilter(watched, event);
}

// --- QLinkPushButtonSc ---

QLinkPushButtonSc::QLinkPushButtonSc(QWidget *parent, QStyleLinkButton::TYPE_LINKBUTTON type,
                                     bool underline)
    : QPushButton(parent), linkStyle(new QStyleLinkButton(type, underline)) {
  install();
}

QLinkPushButtonSc::QLinkPushButtonSc(QWidget *parent, bool underline)
    : QPushButton(parent), linkStyle(new QStyleLinkButton(underline)) {
  install();
}

QLinkPushButtonSc::QLinkPushButtonSc(QWidget *parent, const QColor *colors, bool underline)
    : QPushButton(parent), linkStyle(new QStyleLinkButton(colors, underline)) {
  install();
}

QLinkPushButtonSc::~QLinkPushButtonSc() {
  QStyleLinkButton *style = linkStyle;
  linkStyle = nullptr;
  QWidget::setStyle(nullptr);
  delete style;
}

void QLinkPushButtonSc::install() { QWidget::setStyle(linkStyle); }

void QLinkPushButtonSc::updateWhenVisible() {
  if (isVisible()) update();
}

void QLinkPushButtonSc::setTextAlignment(int flags) {
  linkStyle->setTextAlignment(flags);
  updateWhenVisible();
}

void QLinkPushButtonSc::showRedDot(bool show) {
  linkStyle->redDotVisible = show;
  updateWhenVisible();
}

void QLinkPushButtonSc::showBackground(bool show) {
  linkStyle->backgroundVisible = show;
  updateWhenVisible();
}
