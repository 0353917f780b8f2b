#include "controlUI/lyric_widget.h"

#include <QDebug>
#include <QResizeEvent>

#include "controlUI/lyric_label.h"

namespace {
const char *const kNames[] = {"one", "tow", "three", "four", "five", "six"};
}

QLyricW::QLyricW(QWidget *parent) : QWidget(parent) {
  setFixedHeight(90);  // rows at y 0 (leaving), 30 (current) and 60 (entering)
  for (size_t i = 0; i < labels.size(); ++i) {
    auto *line = new QLyricLabel(this);
    line->setObjectName(QString::fromLatin1(kNames[i]));
    connect(line, &QLyricLabel::signal_removeAnimationOver, this, &QLyricW::onRemoveAnimationOver);
    line->move(0, 60);
    line->hide();
    labels[i] = line;
    pool.append(line);
  }
}

QString QLyricW::currentLine() const { return current != nullptr ? current->text() : QString(); }

QLyricLabel *QLyricW::getLyricLab() { return pool.isEmpty() ? nullptr : pool.takeFirst(); }

void QLyricW::addLyric(const QString &text) {
  if (current != nullptr && current->text() == text) return;
  if (current != nullptr) current->remove();
  QLyricLabel *line = getLyricLab();
  // The old line is on its way out either way; forgetting it keeps a later lyric from
  // starting its leave again after it is parked, which would pool it twice.
  current = line;
  if (line == nullptr) return;
  line->add(text);
}

void QLyricW::onRemoveAnimationOver() {
  auto *line = qobject_cast<QLyricLabel *>(sender());
  if (line == nullptr) return;
  qDebug() << "add:" << line->objectName() << "list count:" << pool.size();
  if (!pool.contains(line)) pool.append(line);
}

void QLyricW::resizeEvent(QResizeEvent *event) {
  for (QLyricLabel *line : labels) line->setFixedWidth(event->size().width());
  QWidget::resizeEvent(event);
}
