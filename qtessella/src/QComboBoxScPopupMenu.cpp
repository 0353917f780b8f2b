#include "qtessella/QComboBoxScPopupMenu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

#include "qtessella/CRenderEngine.h"
#include "qtessella/QSuspendedScrollBar.h"

namespace {
const char *const kFirstShow = "FIRST_SHOW";
const QColor kRowBlue(0xE1, 0xF0, 0xFF);
const QColor kRowBlueHover = QColor::fromRgba(0x80E1F0FF);
const QColor kDisabledText = QColor::fromRgba(0x998E9AA9);
}  // namespace

QComboBoxScPopupList::QComboBoxScPopupList(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_MouseTracking);
  // Any tool tip makes Qt deliver tool tip events; event() answers them with the row's text.
  setToolTip(QStringLiteral("1111"));
}

QString QComboBoxScPopupList::itemText(int row) const {
  return row >= 0 && row < texts.size() ? texts.at(row) : QString();
}

bool QComboBoxScPopupList::paintItem(QPainter *, const QRect &, int, ListMouseState,
                                     const QIcon &, const QString &) {
  return false;
}

QRect QComboBoxScPopupList::rowRect(int row) const {
  return QRect(rect().left(), rect().top() + row * itemHeight, width(), itemHeight);
}

bool QComboBoxScPopupList::event(QEvent *event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto *help = static_cast<QHelpEvent *>(event);
  for (int row = 0; row < rowCount(); ++row) {
    if (rowRect(row).contains(help->pos())) {
      QToolTip::showText(help->globalPos(), texts.at(row), this);
      return true;
    }
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

void QComboBoxScPopupList::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && mouseState != ListPressed) {
    mouseState = ListPressed;
    update();
  }
}

void QComboBoxScPopupList::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const bool changed = mouseState != ListHover || selectedRow != hoverRow;
  mouseState = ListHover;
  selectedRow = hoverRow;
  emit signalSelected(hoverRow);
  if (changed) update();
}

void QComboBoxScPopupList::mouseMoveEvent(QMouseEvent *event) {
  const int row = qRound(event->position().y()) / std::max(1, itemHeight);
  const int state = mouseState == ListPressed ? ListPressed : ListHover;
  if (row != hoverRow || state != mouseState) {
    hoverRow = row;
    mouseState = state;
    update();
  }
}

void QComboBoxScPopupList::enterEvent(QEnterEvent *) { update(); }

void QComboBoxScPopupList::leaveEvent(QEvent *) {
  mouseState = ListNormal;
  hoverRow = -1;
  update();
}

void QComboBoxScPopupList::paintEvent(QPaintEvent *) {
  if (itemHeight <= 0) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const int rows = rowCount();
  const int first = scrollOffset / itemHeight;
  const int allRows = rows * itemHeight;
  const int span = allRows > viewRect.height() ? viewRect.height() + itemHeight : allRows;
  const QRect band(rect().left(), rect().top() + first * itemHeight, width(), span);
  painter.fillRect(band, Qt::white);
  const int last = std::min((band.bottom() + 1) / itemHeight, rows - 1);
  for (int row = first; row <= last; ++row) {
    const QRect area = rowRect(row);
    const auto state = row == selectedRow ? ListSelected
                       : row == hoverRow  ? ListMouseState(mouseState)
                                          : ListNormal;
    const QIcon icon = icons.value(row);
    QString text = texts.at(row);
    if (paintItem(&painter, area, row, state, icon, text)) continue;
    if (state == ListSelected) {
      painter.fillRect(area, kRowBlue);
    } else if (row == hoverRow && state != ListNormal) {
      painter.fillRect(area, state == ListPressed ? kRowBlue : kRowBlueHover);
    }
    QRect textRect = area.adjusted(12, 0, -10, 0);
    if (hasIcon) {
      textRect.setLeft(area.left() + iconSize + 15);
      if (!icon.isNull()) {
        const int top = area.top() + int(std::ceil((area.height() - iconSize) / 2.0));
        painter.drawPixmap(area.left() + 8, top, icon.pixmap(iconSize, iconSize));
      }
    } else if (!icon.isNull()) {
      // A later row carries an icon: lay every row out again with the indent.
      hasIcon = true;
      update();
      return;
    }
    painter.setPen(!isEnabled() ? kDisabledText
                   : state == ListSelected ? QColor(0x00, 0x6F, 0xFF)
                                           : QColor(0x60, 0x6E, 0x80));
    QRect bounds;
    CRenderEngine::DrawText(painter, text, textRect, bounds, Qt::AlignLeft | Qt::AlignVCenter,
                            true);
  }
}

QComboBoxScPopupMenu::QComboBoxScPopupMenu(QWidget *parent, QComboBoxScPopupList *given)
    : QWidget(parent,
              Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint |
                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                  Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint),
      shadowPixmap(QStringLiteral(":/Img/res/shadow_main.png")),
      list(given != nullptr ? given : new QComboBoxScPopupList) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMaximumHeight(500);
  setObjectName(QStringLiteral("QComboBoxScPopupMenu"));
  list->selectedRow = 0;

  scrollArea = new QScrollArea(this);
  scrollArea->setObjectName(QStringLiteral("SCROLLBAR_SC"));
  scrollArea->setStyleSheet(
      QStringLiteral("QScrollArea#SCROLLBAR_SC{ background-color:#ffffff; border:none;}"));
  scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setWidget(list);
  QScrollBar *source = scrollArea->verticalScrollBar();
  scrollBar = new QSuspendedScrollBar(Qt::Vertical, false, scrollArea, scrollArea, source);
  connect(source, &QScrollBar::valueChanged, this, [this](int value) {
    list->scrollOffset = value;
    list->update();
  });

  auto *layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(shadowMargins[0], shadowMargins[1] + 6, shadowMargins[2],
                             shadowMargins[3] + 6);
  layout->addWidget(scrollArea);

  connect(list, &QComboBoxScPopupList::signalSelected, this,
          &QComboBoxScPopupMenu::signalSelected);
  connect(this, &QComboBoxScPopupMenu::signalSelected, this,
          &QComboBoxScPopupMenu::slot_quit_eventloop);
}

QComboBoxScPopupMenu::~QComboBoxScPopupMenu() {
  if (eventLoop != nullptr) eventLoop->quit();
}

int QComboBoxScPopupMenu::exec() {
  closing = false;
  setWindowModality(Qt::WindowModal);
  show();
  result = -1;
  QEventLoop loop;
  eventLoop = &loop;
  loop.exec();
  eventLoop = nullptr;
  return result;
}

void QComboBoxScPopupMenu::slot_quit_eventloop(int row) {
  result = row;
  if (eventLoop != nullptr) {
    eventLoop->quit();
    eventLoop = nullptr;
  }
  if (!closing) {
    closing = true;
    close();
  }
}

void QComboBoxScPopupMenu::clean() {
  list->texts.clear();
  list->icons.clear();
  list->selectedRow = -1;
  list->scrollOffset = 0;
  scrollArea->verticalScrollBar()->setValue(0);
  setProperty(kFirstShow, true);
}

void QComboBoxScPopupMenu::addItem(const QString &text, const QIcon &icon) {
  list->texts.append(text);
  list->icons.append(icon);
}

QString QComboBoxScPopupMenu::itemText(int row) const { return list->itemText(row); }

void QComboBoxScPopupMenu::setRadius(int x, int y) {
  panelRadius[0] = x;
  panelRadius[1] = y;
}

void QComboBoxScPopupMenu::setCombobox(QComboBoxSc *comboBox) { list->comboBox = comboBox; }
void QComboBoxScPopupMenu::setCurrentRow(int row) { list->selectedRow = row; }
void QComboBoxScPopupMenu::setItemHeight(int height) { list->itemHeight = height; }

void QComboBoxScPopupMenu::fitList() {
  list->viewRect = scrollArea->geometry();
  list->setFixedSize(scrollArea->width(), list->itemHeight * list->rowCount());
}

void QComboBoxScPopupMenu::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  const QVariant firstShow = property(kFirstShow);
  if (firstShow.isValid() && !firstShow.toBool()) return;
  setProperty(kFirstShow, false);
  fitList();
  const int rowsHeight = list->itemHeight * list->rowCount();
  resize(width(), std::min(rowsHeight, maximumHeight()) + shadowMargins[1] + shadowMargins[3] + 12);
  const int selectedTop = list->selectedRow * list->itemHeight;
  if (selectedTop > scrollArea->height() - list->itemHeight) {
    scrollArea->verticalScrollBar()->setValue(selectedTop - list->itemHeight);
  }
}

void QComboBoxScPopupMenu::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  fitList();
}

void QComboBoxScPopupMenu::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    const QRect panel = rect().adjusted(shadowMargins[0], shadowMargins[1], -shadowMargins[2],
                                        -shadowMargins[3]);
    const QPoint pos = event->position().toPoint();
    if (rect().contains(pos) && !panel.contains(pos)) emit signalSelected(-1);
  }
  QWidget::mouseReleaseEvent(event);
}

void QComboBoxScPopupMenu::closeEvent(QCloseEvent *event) {
  if (!closing) {
    closing = true;
    emit signalSelected(-1);
  }
  QWidget::closeEvent(event);
}

void QComboBoxScPopupMenu::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QRect area = contentsRect();
  const QMargins margins(shadowMargins[0], shadowMargins[1], shadowMargins[2], shadowMargins[3]);
  CRenderEngine::DrawPixmap(&painter, area, shadowPixmap, margins, QRect());
  area = area.marginsRemoved(margins);
  if (panelRadius[0] != 0 || panelRadius[1] != 0) {
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(area, panelRadius[0], panelRadius[1], Qt::AbsoluteSize);
  } else {
    painter.fillRect(area, Qt::white);
  }
}
