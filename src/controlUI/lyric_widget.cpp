#include "controlUI/lyric_widget.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace {
constexpr int kAnimationMs = 300;
}

QLyricW::QLyricW(QWidget *parent) : QWidget(parent) {
  for (QLabel *&label : labels) {
    label = new QLabel(this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size:16px;color:#FFFFFF;background:transparent;"));
    label->setGraphicsEffect(new QGraphicsOpacityEffect(label));
  }
  labels[1]->hide();
}

QString QLyricW::currentLine() const { return labels[current]->text(); }

void QLyricW::addLyric(const QString &line) {
  if (line == currentLine()) return;
  ++added;
  QLabel *leaving = labels[current];
  current = 1 - current;
  QLabel *entering = labels[current];
  const QRect area(0, 0, width(), height());
  entering->setText(line);
  entering->setGeometry(area.translated(0, height() / 2));
  entering->show();
  auto *group = new QParallelAnimationGroup(this);
  auto *rise = new QPropertyAnimation(entering, "geometry", group);
  rise->setDuration(kAnimationMs);
  rise->setEndValue(area);
  auto *fadeIn = new QPropertyAnimation(entering->graphicsEffect(), "opacity", group);
  fadeIn->setDuration(kAnimationMs);
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  auto *leave = new QPropertyAnimation(leaving, "geometry", group);
  leave->setDuration(kAnimationMs);
  leave->setEndValue(area.translated(0, -height() / 2));
  auto *fadeOut = new QPropertyAnimation(leaving->graphicsEffect(), "opacity", group);
  fadeOut->setDuration(kAnimationMs);
  fadeOut->setEndValue(0.0);
  group->addAnimation(rise);
  group->addAnimation(fadeIn);
  group->addAnimation(leave);
  group->addAnimation(fadeOut);
  // The widget may have been resized while the line moved in: settle on its current size.
  connect(group, &QAbstractAnimation::finished, this,
          [this] { labels[current]->setGeometry(0, 0, width(), height()); });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void QLyricW::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  labels[current]->setGeometry(0, 0, width(), height());
}
