#include "controlUI/tab_button.h"

#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

void QTabButton::QTabButtonStyle::paintButton(QPainter *painter, const QButtonStatus &,
                                              const QStyleOptionButton *,
                                              const QStyleOption *option,
                                              const QWidget *widget) const {
  const auto *button = qobject_cast<const QPushButton *>(widget);
  if (button == nullptr) return;
  const QRect r = option->rect;
  const bool checked = button->isChecked();
  const QColor colour(checked ? "#347BF6" : "#798398");
  QFont font = widget->font();
  font.setPixelSize(13);
  painter->setFont(font);
  painter->setPen(colour);
  QString caption = button->text();
  QRect used;
  CRenderEngine::DrawText(*painter, caption,
                          QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom() - 2)),
                          used, Qt::AlignCenter, elide);
  if (checked) {
    const int height = r.bottom() - r.top();
    painter->fillRect(QRect(QPoint(0, height - 1), QPoint(r.right() - r.left(), height)), colour);
  }
}

QTabButton::QTabButton(QWidget *parent) : QPushButton(parent) {
  setCheckable(true);
  style = new QTabButtonStyle();
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
}

QTabButton::~QTabButton() { controlui::releaseStyle(this, style); }

void QTabButton::setElide(bool on) {
  if (style != nullptr) style->elide = on;
}
