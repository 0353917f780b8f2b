#include "controlUI/card_check_box_group.h"

#include <QEvent>

#include "controlUI/card_check_box.h"

QCardCheckBoxGroup::QCardCheckBoxGroup(QWidget *parent, int spacing)
    : QCardCheckBoxGroup(QBoxLayout::TopToBottom, parent, spacing) {}

QCardCheckBoxGroup::QCardCheckBoxGroup(QBoxLayout::Direction direction, QWidget *parent,
                                       int spacingBetween)
    : QWidget(parent), spacing(spacingBetween) {
  setObjectName(QStringLiteral("QCardCheckBoxGroup"));
  layout = new QBoxLayout(direction, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setLayout(layout);
}

int QCardCheckBoxGroup::addCardCheckBox(QCardCheckBox *card, int id, bool filterEvents) {
  if (card == nullptr) return -1;
  if (id == -1) id = static_cast<int>(cards.size());
  cards.append(card);
  ids.append(id);
  if (filterEvents) addInstallEventFilter(card);
  if (cards.size() >= 2) layout->addStretch(1);
  layout->addWidget(card);
  updateGroupSize();
  connect(card, &QAbstractButton::clicked, this, &QCardCheckBoxGroup::onCardClicked);
  return id;
}

void QCardCheckBoxGroup::addInstallEventFilter(QCardCheckBox *card) {
  if (card == nullptr) return;
  card->installEventFilter(this);
  filterInstalled = true;
}

void QCardCheckBoxGroup::updateGroupSize() {
  if (cards.isEmpty() || layout == nullptr) return;
  int widest = 0;
  int tallest = 0;
  int widthSum = 0;
  int heightSum = 0;
  for (const QCardCheckBox *card : std::as_const(cards)) {
    const QSize size = card->size();
    widest = std::max(widest, size.width());
    tallest = std::max(tallest, size.height());
    widthSum += size.width();
    heightSum += size.height();
  }
  const int gaps = static_cast<int>(cards.size() - 1) * spacing;
  const auto direction = layout->direction();
  if (direction == QBoxLayout::TopToBottom || direction == QBoxLayout::BottomToTop) {
    setFixedSize(widest, heightSum + gaps);
  } else {
    setFixedSize(widthSum + gaps, tallest);
  }
}

int QCardCheckBoxGroup::idAtPosition(int position) const {
  if (position < 0 || position >= ids.size()) return -1;
  return ids.at(position);
}

void QCardCheckBoxGroup::onCardClicked() {
  auto *sender = qobject_cast<QCardCheckBox *>(QObject::sender());
  if (sender == nullptr || cards.isEmpty()) return;
  const int position = static_cast<int>(cards.indexOf(sender));
  if (position < 0) return;
  for (QCardCheckBox *card : std::as_const(cards)) {
    if (card != nullptr) card->setChecked(card == sender);
  }
  const int id = ids.at(position);
  checkedId = id;
  currentId = id;
  emit cardClicked(id, sender);
  emit sig_checkChanged(id);
}

void QCardCheckBoxGroup::setChecked(int id) {
  if (cards.isEmpty() || !ids.contains(id) || id == checkedId) return;
  for (int i = 0; i < cards.size(); ++i) {
    if (cards.at(i) != nullptr) cards.at(i)->setChecked(ids.at(i) == id);
  }
  checkedId = id;
  currentId = id;
  emit sig_checkChanged(id);
}

void QCardCheckBoxGroup::setClicked(int id) {
  setChecked(id);
  const int position = static_cast<int>(ids.indexOf(id));
  if (position >= 0) emit cardClicked(id, cards.at(position));
}

bool QCardCheckBoxGroup::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && filterInstalled) {
    const int position = static_cast<int>(cards.indexOf(qobject_cast<QCardCheckBox *>(watched)));
    if (position >= 0 && ids.at(position) != currentId) {
      emit eventFiltered(ids.at(position), cards.at(position));
    }
  }
  return QWidget::eventFilter(watched, event);
}
