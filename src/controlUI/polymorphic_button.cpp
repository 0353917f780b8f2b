#include "controlUI/polymorphic_button.h"

namespace {
QString firstNonEmpty(std::initializer_list<const QString *> texts) {
  for (const QString *text : texts) {
    if (!text->isEmpty()) return *text;
  }
  return {};
}
}  // namespace

QPolymorphicButton::QPolymorphicButton(QWidget *parent) : QPushButton(parent) {}

void QPolymorphicButton::setTxtNormal(const QString &text) {
  normal = text;
  updateText();
}

void QPolymorphicButton::updateText() {
  if (isChecked() && hover) {
    setText(firstNonEmpty({&selectedHover, &selected, &hoverCaption, &normal}));
  } else if (isChecked()) {
    setText(firstNonEmpty({&selected, &normal}));
  } else if (hover) {
    setText(firstNonEmpty({&hoverCaption, &normal}));
  } else {
    setText(normal);
  }
}

void QPolymorphicButton::enterEvent(QEnterEvent *event) {
  QPushButton::enterEvent(event);
  hover = true;
  updateText();
}

void QPolymorphicButton::leaveEvent(QEvent *event) {
  QPushButton::leaveEvent(event);
  hover = false;
  updateText();
}

void QPolymorphicButton::checkStateSet() {
  QPushButton::checkStateSet();
  updateText();
}

void QPolymorphicButton::nextCheckState() {
  QPushButton::nextCheckState();
  updateText();
}
