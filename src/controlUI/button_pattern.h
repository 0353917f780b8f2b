// The shared steps of the program's self-styled push buttons: each owns a proxy style, repaints
// on hover and focus changes and hands its painting to that style.
#pragma once

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include "qtessella/QProxyStyleBaseButton.h"

namespace controlui {

// Enter, leave and focus changes alter the drawn status, so they repaint.
inline bool changesDrawnStatus(const QEvent *event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
      return true;
    default:
      return false;
  }
}

// Paints `button` through its own style with an option the button filled.
inline void paintWithStyle(QPushButton *button, QProxyStyleBaseButton *style,
                           const QStyleOptionButton &option) {
  QPainter painter(button);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  style->drawControl(QStyle::CE_PushButton, &option, &painter, button);
}

// The style is not a child of the button: detach it before deleting it.
template <typename Style>
void releaseStyle(QWidget *owner, Style *&style) {
  Style *old = style;
  style = nullptr;
  owner->setStyle(nullptr);
  delete old;
}

}  // namespace controlui
