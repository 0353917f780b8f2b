#include "controlUI/scroll_controller.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

namespace {
constexpr int kBarWidth = 5;
const QString kRestColour = QStringLiteral("#DCDEE4");
const QString kHoverColour = QStringLiteral("#C0C4CE");
const QString kPressedColour = QStringLiteral("#A0A6B4");
}  // namespace

ScrollController::ScrollController(QObject *parent) : QObject(parent) {}

QString ScrollController::barStyleSheet(int topMargin, const QString &handleColour) {
  return QStringLiteral(
             "QScrollBar:vertical{\t\tborder:0px;\t\tbackground-color:transparent;\t\t"
             "margin:%1px,0px,0px,0px;}"
             "QScrollBar::handle:vertical{\t\tbackground-color:%2;\t\tborder-radius: 2px;\t\t"
             "min-height:20px;}"
             "QScrollBar::add-line:vertical{\t\twidth: 0px;\t\tbackground-color:transparent;}"
             "QScrollBar::sub-line:vertical{\t\twidth: 0px;\t\tbackground-color:transparent;}"
             "QScrollBar::add-page:vertical{\t\tbackground:transparent;}"
             "QScrollBar::sub-page:vertical{\t\tbackground:transparent;}")
      .arg(QString::number(topMargin), handleColour);
}

void ScrollController::addMonitorWidget(QAbstractScrollArea *area) {
  if (area == nullptr || monitored.contains(area)) return;
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *bar = new QScrollBar(Qt::Vertical, area);
  bar->setContextMenuPolicy(Qt::NoContextMenu);
  bar->setValue(0);
  bar->setStyleSheet(barStyleSheet(0, kRestColour));
  monitored.insert(area, bar);
  // An area destroyed while monitored leaves the map at once, so no slot or filter ever
  // reaches it (or its bar) through a stale entry.
  connect(area, &QObject::destroyed, this, [this, area] { monitored.remove(area); });
  connect(bar, &QScrollBar::valueChanged, this, &ScrollController::MyVerticalScrollValueChanged);
  QScrollBar *native = area->verticalScrollBar();
  connect(native, &QScrollBar::valueChanged, this, &ScrollController::verticalScrollValueChanged);
  connect(native, &QScrollBar::rangeChanged, this, &ScrollController::verticalScrollRangeChanged);
  bar->installEventFilter(this);
  area->installEventFilter(this);
  updateRange(area, bar, native->minimum(), native->maximum());
}

void ScrollController::removeMonitorWidget(QAbstractScrollArea *area) {
  if (area == nullptr) return;
  monitored.remove(area);
}

void ScrollController::place(QAbstractScrollArea *, QScrollBar *bar, QSize size) const {
  if (rightLine) {
    bar->setFixedSize(kBarWidth, size.height() - 1);
    bar->move(size.width() - kBarWidth - 1, 0);
  } else {
    bar->setFixedSize(kBarWidth, size.height());
    bar->move(size.width() - kBarWidth, 0);
  }
}

void ScrollController::updateRange(QAbstractScrollArea *area, QScrollBar *bar, int minimum,
                                   int maximum) {
  if (area == nullptr || bar == nullptr) return;
  const QScrollBar *native = area->verticalScrollBar();
  bar->setRange(minimum, maximum);
  bar->setValue(native->sliderPosition());
  bar->setSingleStep(native->singleStep());
  bar->setPageStep(native->pageStep());
  place(area, bar, area->size());

  int topMargin = 0;
  if (const auto *table = qobject_cast<QTableView *>(area)) {
    const QHeaderView *header = table->horizontalHeader();
    if (header->isVisible() || header->sectionsClickable()) topMargin = header->height();
  } else if (const auto *tree = qobject_cast<QTreeView *>(area)) {
    const QHeaderView *header = tree->header();
    bar->setContentsMargins(0, header->height(), 0, 0);
    if (header->isVisible()) topMargin = header->height();
  }
  bar->setStyleSheet(barStyleSheet(topMargin, kRestColour));
  bar->setVisible(maximum != minimum);
}

void ScrollController::MyVerticalScrollValueChanged(int value) {
  const auto *bar = qobject_cast<QScrollBar *>(sender());
  if (bar == nullptr) return;
  for (auto it = monitored.cbegin(); it != monitored.cend(); ++it) {
    if (it.value() != bar) continue;
    QScrollBar *native = it.key()->verticalScrollBar();
    if (native->value() != value) native->setValue(value);
    return;
  }
}

void ScrollController::verticalScrollValueChanged(int value) {
  for (auto it = monitored.cbegin(); it != monitored.cend(); ++it) {
    if (it.key()->verticalScrollBar() != sender()) continue;
    QScrollBar *bar = it.value();
    if (bar != nullptr && bar->value() != value) bar->setValue(value);
    return;
  }
}

void ScrollController::verticalScrollRangeChanged(int minimum, int maximum) {
  for (auto it = monitored.cbegin(); it != monitored.cend(); ++it) {
    if (it.key()->verticalScrollBar() != sender()) continue;
    updateRange(it.key(), it.value(), minimum, maximum);
    return;
  }
}

bool ScrollController::eventFilter(QObject *watched, QEvent *event) {
  auto *area = qobject_cast<QAbstractScrollArea *>(watched);
  if (auto it = monitored.constFind(area); area != nullptr && it != monitored.cend()) {
    QScrollBar *bar = it.value();
    switch (event->type()) {
      case QEvent::Enter:
        if (area->verticalScrollBar()->maximum() >= 1) bar->show();
        break;
      case QEvent::Leave:
        bar->hide();
        break;
      case QEvent::Resize:
        place(area, bar, static_cast<QResizeEvent *>(event)->size());
        break;
      case QEvent::Show: {
        const QScrollBar *native = area->verticalScrollBar();
        updateRange(area, bar, native->minimum(), native->maximum());
        bar->hide();
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
  if (auto *bar = qobject_cast<QScrollBar *>(watched)) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        bar->setStyleSheet(barStyleSheet(0, kPressedColour));
        break;
      case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        bar->setStyleSheet(barStyleSheet(0, bar->rect().contains(at) ? kHoverColour : kRestColour));
        break;
      }
      case QEvent::Enter:
        bar->setStyleSheet(barStyleSheet(0, kHoverColour));
        break;
      case QEvent::Leave:
        bar->setStyleSheet(barStyleSheet(0, kRestColour));
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}
