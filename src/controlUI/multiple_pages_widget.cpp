#include "controlUI/multiple_pages_widget.h"

#include <QHBoxLayout>
#include <QStackedLayout>

#include "controlUI/multiple_pages_widget_tab.h"
#include "qtessella/QPushButtonSc.h"

namespace {
const QString kPageButtons = QStringLiteral(":/Img/res/btn_switchpage.svg");

QPushButtonSc *pageButton(int column, QWidget *parent) {
  auto *button = new QPushButtonSc(kPageButtons, 4, 2, column, parent);
  button->setFixedSize(48, 48);
  button->setFocusPolicy(Qt::NoFocus);
  button->hide();
  return button;
}
}  // namespace

QMultiplePagesWidget::QMultiplePagesWidget(QWidget *parent) : QWidget(parent) {
  stack = new QStackedLayout;
  connect(stack, &QStackedLayout::widgetRemoved, this, &QMultiplePagesWidget::widgetRemoved);
  connect(stack, &QStackedLayout::currentChanged, this, &QMultiplePagesWidget::onCurrentChanged);
  auto *container = new QWidget;
  container->setLayout(stack);
  auto *box = new QHBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(container);

  // Created after the container, so they lie above the pages.
  prevButton = pageButton(0, this);
  connect(prevButton, &QPushButton::clicked, this, &QMultiplePagesWidget::onBtnPrePageClicked);
  nextButton = pageButton(1, this);
  connect(nextButton, &QPushButton::clicked, this, &QMultiplePagesWidget::onBtnNextPageClicked);

  strip = new QWidget(this);
  stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripLayout->setSpacing(8);
}

QMultiplePagesWidget_tab *QMultiplePagesWidget::tab(int index) const {
  QLayoutItem *item = stripLayout->itemAt(index);
  return item != nullptr ? qobject_cast<QMultiplePagesWidget_tab *>(item->widget()) : nullptr;
}

int QMultiplePagesWidget::addWidget(QWidget *page) {
  addTab(-1);
  const int index = stack->addWidget(page);
  updatePageButtonVisibility();
  return index;
}

int QMultiplePagesWidget::insertWidget(int index, QWidget *page) {
  if (index < 0 || index > count()) index = count();
  addTab(index);
  const int at = stack->insertWidget(index, page);
  updatePageButtonVisibility();
  return at;
}

void QMultiplePagesWidget::removeWidget(QWidget *page) {
  const int index = stack->indexOf(page);
  if (index == -1) return;
  removeTab(index);
  stack->removeWidget(page);
  updatePageButtonVisibility();
}

int QMultiplePagesWidget::currentIndex() const { return stack->currentIndex(); }
QWidget *QMultiplePagesWidget::currentWidget() const { return stack->currentWidget(); }
int QMultiplePagesWidget::indexOf(QWidget *page) const { return stack->indexOf(page); }
QWidget *QMultiplePagesWidget::widget(int index) const { return stack->widget(index); }
int QMultiplePagesWidget::count() const { return stack->count(); }

void QMultiplePagesWidget::setCurrentIndex(int index) { stack->setCurrentIndex(index); }

void QMultiplePagesWidget::setCurrentWidget(QWidget *page) {
  if (stack->indexOf(page) == -1) {
    qWarning("QMultiplePagesWidget::setCurrentWidget: widget %p not contained in "
             "QMultiplePagesWidget",
             static_cast<void *>(page));
    return;
  }
  stack->setCurrentWidget(page);
}

void QMultiplePagesWidget::addTab(int index) {
  auto *indicator = new QMultiplePagesWidget_tab;
  connect(indicator, &QMultiplePagesWidget_tab::clicked, this, &QMultiplePagesWidget::onTabClicked);
  if (index < 0) {
    stripLayout->addWidget(indicator);
  } else {
    stripLayout->insertWidget(index, indicator);
    if (activeTabIndex != -1 && index <= activeTabIndex) ++activeTabIndex;
  }
  layoutTabBar();
}

void QMultiplePagesWidget::removeTab(int index) {
  QLayoutItem *item = stripLayout->takeAt(index);
  if (item == nullptr) return;
  delete item->widget();
  delete item;
  if (index == activeTabIndex) {
    activeTabIndex = -1;
  } else if (index < activeTabIndex) {
    --activeTabIndex;
  }
  layoutTabBar();
}

void QMultiplePagesWidget::layoutTabBar() {
  strip->adjustSize();
  strip->move(stripOffset.x() + (width() - strip->width()) / 2,
              height() - strip->height() - stripOffset.y());
}

void QMultiplePagesWidget::adjustContentLayout() {
  prevButton->move(prevOffset.x(), prevOffset.y() + (height() - prevButton->height()) / 2);
  nextButton->move(width() - nextButton->width() - nextOffset.x(),
                   nextOffset.y() + (height() - nextButton->height()) / 2);
  layoutTabBar();
}

void QMultiplePagesWidget::updatePageButtonVisibility() {
  const int current = currentIndex();
  prevButton->setVisible(current > 0);
  nextButton->setVisible(current >= 0 && current < count() - 1);
}

void QMultiplePagesWidget::onCurrentChanged(int index) {
  updatePageButtonVisibility();
  if (QMultiplePagesWidget_tab *old = tab(activeTabIndex)) old->setActive(false);
  activeTabIndex = index;
  if (QMultiplePagesWidget_tab *now = tab(index)) now->setActive(true);
  emit currentChanged(index);
}

void QMultiplePagesWidget::onBtnPrePageClicked() { setCurrentIndex(currentIndex() - 1); }

void QMultiplePagesWidget::onBtnNextPageClicked() { setCurrentIndex(currentIndex() + 1); }

void QMultiplePagesWidget::onTabClicked(QMultiplePagesWidget_tab *sender) {
  const int index = stripLayout->indexOf(sender);
  if (index >= 0) setCurrentIndex(index);
}

void QMultiplePagesWidget::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  adjustContentLayout();
}

void QMultiplePagesWidget::paintEvent(QPaintEvent *event) { QWidget::paintEvent(event); }
