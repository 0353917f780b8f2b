#include "controlUI/dialog_hint.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/text_formatting.h"

namespace {

constexpr int kHorizontalPadding = 32;

}  // namespace

void QDialogHint::create(const QString& text, int milliseconds, QWidget* parent, bool stayOnTop,
                         bool closeOnFocusLoss, bool activate) {
  auto* hint = new QDialogHint(text, milliseconds, parent, activate);
  hint->setFocusOutClose(closeOnFocusLoss);
  if (stayOnTop) hint->setWindowFlags(hint->windowFlags() | Qt::WindowStaysOnTopHint);
  hint->show();
}

QDialogHint::QDialogHint(const QString& text, int milliseconds, QWidget* parent, bool activate)
    : QDialog(parent), textLabel(new QLabel(this)), displayMs(milliseconds), activate(activate) {
  setWindowTitle(tr("提示"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TranslucentBackground);
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  if (!activate) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    flags |= Qt::WindowDoesNotAcceptFocus;
  }
  setWindowFlags(flags);
  textLabel->setStyleSheet(QStringLiteral(
      "QLabel{background-color:rgba(0,0,0,0.6);color:#FFFFFF;font-size: 12px;font-weight:400;"
      "border-radius:2px;padding-top:8px;padding-bottom:8px}"));
  textLabel->setAlignment(Qt::AlignCenter);
  setText(text);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textLabel);
  if (activate) setFocus(Qt::OtherFocusReason);
}

void QDialogHint::setText(const QString& text) {
  hintText = text;
  textLabel->ensurePolished();  // the style sheet's font size counts in the measure
  setFixedWidth(getTextWidth(textLabel->font(), text) + kHorizontalPadding);
  textLabel->setText(text);
}

void QDialogHint::showEvent(QShowEvent* event) {
  QRect area;
  if (QWidget* owner = parentWidget()) {
    area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area));
  QTimer::singleShot(displayMs, this, &QWidget::close);
  if (activate) setFocus(Qt::OtherFocusReason);
  QDialog::showEvent(event);
}

void QDialogHint::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (closeOnFocusLoss) close();
}

void QDialogHint::closeEvent(QCloseEvent* /*event*/) {}
