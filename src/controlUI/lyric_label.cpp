#include "controlUI/lyric_label.h"

namespace {
constexpr int kSlideMs = 500;
const QPoint kBottom(0, 60);
const QPoint kMiddle(0, 30);
const QPoint kTop(0, 0);
}  // namespace

QLyricLabel::QLyricLabel(QWidget *parent) : QLabel(parent) {
  setFixedHeight(30);
  setStyleSheet(QStringLiteral("font-size:20px;color:#2D73FF;"));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  const auto animate = [this](QParallelAnimationGroup &group, const char *property,
                              const QVariant &from, const QVariant &to) {
    auto *animation = new QPropertyAnimation(this, property, &group);
    animation->setDuration(kSlideMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    group.addAnimation(animation);
    return animation;
  };
  enterOpacity = animate(entering, "windowOpacity", 0, 1);
  enterPos = animate(entering, "pos", kBottom, kMiddle);
  leaveOpacity = animate(leaving, "windowOpacity", 1, 0);
  leavePos = animate(leaving, "pos", kMiddle, kTop);
  connect(&leaving, &QAbstractAnimation::finished, this, [this] {
    gotoInitiaPoint();
    emit signal_removeAnimationOver();
  });
}

void QLyricLabel::add(const QString &text) {
  if (leavePos->state() == QAbstractAnimation::Running) leavePos->stop();
  setText(text);
  show();
  await = false;
  entering.start();
}

void QLyricLabel::remove() {
  await = false;
  leaving.start();
}

void QLyricLabel::gotoInitiaPoint() {
  hide();
  move(initialPoint);
  clear();
  await = true;
}
