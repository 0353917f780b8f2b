#include "controlUI/menu_custom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controlUI/action_custom.h"
#include "controlUI/image_button.h"
#include "controlUI/scroll_controller.h"

namespace {

constexpr int kSeparatorHeight = 9;
constexpr int kStripHeight = 36;
constexpr int kStripButtonSide = 14;
constexpr int kStepRows = 3;
constexpr int kChildBlur = 14;
constexpr QMargins kChildShadow{14, 14, 14, 14};

bool oddPrimaryScale() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  return static_cast<int>(std::lround(ratio * 100)) % 2 == 1;
}

QString colourName(const QColor &colour) { return colour.name(QColor::HexRgb).toUpper(); }

}  // namespace

QMenuCustom::QMenuCustom(QWidget *parent, int shadowBlurRadius, QMargins shadowMargins)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      blurRadius(shadowBlurRadius),
      shadow(shadowMargins) {
  // The window code closes open custom menus by this name when a window changes state.
  setObjectName(QStringLiteral("QMenuCustomObj"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_Hover);
  setAttribute(Qt::WA_DeleteOnClose);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(shadow);
  outer->setSpacing(0);

  frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("FrameWidget"));
  auto *shadowEffect = new QGraphicsDropShadowEffect(frame);
  shadowEffect->setBlurRadius(blurRadius);
  shadowEffect->setOffset(0, 2);
  shadowEffect->setColor(QColor(0, 0, 0, 64));
  frame->setGraphicsEffect(shadowEffect);
  frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->setSpacing(0);
  outer->addWidget(frame);

  container = new QWidget(frame);
  auto *containerLayout = new QVBoxLayout(container);
  containerLayout->setContentsMargins(0, 0, 0, 0);
  containerLayout->setSpacing(0);
  frameLayout->addWidget(container);

  area = new QScrollArea(container);
  area->setObjectName(QStringLiteral("MenuScrollArea"));
  area->setFocusPolicy(Qt::NoFocus);
  area->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  area->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  area->setContentsMargins(0, 0, 0, 0);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setMouseTracking(true);
  area->setFrameShape(QFrame::NoFrame);
  containerLayout->addWidget(area);

  content = new QWidget;
  content->setObjectName(QStringLiteral("ContentWidget"));
  contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(0);
  area->setWidget(content);
  area->verticalScrollBar()->setSingleStep(rowHeight);

  scrollController = new ScrollController(this);
  scrollController->addMonitorWidget(area);

  cursorAtConstruction = QCursor::pos();
  setTheme(ThemeLight);
  oddScale = oddPrimaryScale();
}

QMenuCustom::~QMenuCustom() = default;

// --- rows ---

QActionCustom *QMenuCustom::newRow() { return new QActionCustom(this, ActionNormal, 0); }

QActionCustom *QMenuCustom::addAction(const QString &text) {
  QActionCustom *row = newRow();
  row->setText(text);
  setUpRow(row);
  return row;
}

QActionCustom *QMenuCustom::addAction(const QString &iconPath, int rows, int columns, int column,
                                      QString text, bool statesInColumns) {
  QActionCustom *row = newRow();
  if (!iconPath.isEmpty()) row->setIcon(iconPath, rows, columns, column, statesInColumns);
  row->setText(text);
  setUpRow(row);
  return row;
}

QActionCustom *QMenuCustom::addAction(const QIcon &icon, QString text) {
  QActionCustom *row = newRow();
  row->setIconSize(QSize(14, 14));
  row->setIcon(icon);
  row->setText(text);
  setUpRow(row);
  return row;
}

QActionCustom *QMenuCustom::addAction(QRect rect, QString imagePath, int rows, int columns, int row,
                                      int column, int checkedRow, int checkedColumn) {
  QActionCustom *action = newRow();
  action->setContentImage(rect, std::move(imagePath), rows, columns, row, column, checkedRow,
                          checkedColumn);
  setUpRow(action);
  return action;
}

QActionCustom *QMenuCustom::addSeparator() {
  auto *row = new QActionCustom(this, ActionSeparator, 0);
  contentLayout->addWidget(row);
  separatorRows.append(row);
  allRows.append(row);
  return row;
}

QActionCustom *QMenuCustom::addMenu(QMenuCustom *menu) {
  QActionCustom *row = newRow();
  setUpRow(row);
  row->setMenu(menu);
  return row;
}

QMenuCustom *QMenuCustom::addMenu(const QString &text) {
  QActionCustom *row = newRow();
  row->setText(text);
  setUpRow(row);
  auto *child = new QMenuCustom(this, kChildBlur, kChildShadow);
  child->setTheme(static_cast<MenuTheme>(menuTheme));
  row->setMenu(child);
  return child;
}

QMenuCustom *QMenuCustom::addMenu(const QIcon &icon, const QString &text) {
  QActionCustom *row = newRow();
  row->setText(text);
  row->setIcon(icon);
  setUpRow(row);
  auto *child = new QMenuCustom(this, kChildBlur, kChildShadow);
  child->setTheme(static_cast<MenuTheme>(menuTheme));
  row->setMenu(child);
  return child;
}

QActionCustom *QMenuCustom::appendWidgetForAction(QWidget *widget, int height) {
  QActionCustom *row = newRow();
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (widget != nullptr) {
    layout->addWidget(widget);
    row->setOutWidget(widget);
  }
  if (height >= 0) {
    row->setUseCustomHeight(true);
    row->setHeight(height);
  }
  setUpRow(row);
  return row;
}

void QMenuCustom::updateOutWidgetWidth(QActionCustom *row) {
  if (row == nullptr || row->embeddedWidget() == nullptr) return;
  rowWidth = std::max(rowWidth, row->embeddedWidget()->minimumWidth());
  updateSize();
}

void QMenuCustom::setUpRow(QActionCustom *row) {
  rowWidth = std::max(rowWidth, row->minimumWidth());
  if (rowIconSize.width() >= 0 && rowIconSize.height() >= 0) row->setIconSize(rowIconSize);
  if (rowFont != QFont()) row->setFont(rowFont);
  if (fixedWidth > 0) row->setWidth(fixedWidth);
  if (!row->useCustomHeight()) row->setHeight(rowHeight);
  connect(row, &QActionCustom::triggered, this, &QMenuCustom::onSelectChanged);
  contentLayout->addWidget(row);
  normalRows.append(row);
  allRows.append(row);
  if (arrowsVisible && visibleRows < normalRows.size() && upWidget == nullptr) {
    if (fixedWidth > 0) {
      for (int i = 0; i < visibleRows && i < normalRows.size(); ++i) {
        normalRows.at(i)->setWidth(fixedWidth);
      }
    }
    createArrowStrips();
  }
  updateSize();
}

QActionCustom *QMenuCustom::currentAction() const {
  return currentIndex >= 0 && currentIndex < normalRows.size() ? normalRows.at(currentIndex)
                                                               : nullptr;
}

// --- arrow strips ---

QString QMenuCustom::stripPicture() const {
  return menuTheme == ThemeDark
             ? QStringLiteral(":/Img/res/icon_menu_state_cut_diagram_black_56x56.svg")
             : QStringLiteral(":/Img/res/icon_menu_state_cut_diagram_white_56x56.svg");
}

QWidget *QMenuCustom::createStrip(const QString &name, int column, QImageButton **button) {
  auto *strip = new QWidget(frame);
  strip->setObjectName(name);
  strip->setFixedSize(rowWidth, kStripHeight);
  auto *layout = new QHBoxLayout(strip);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  *button = new QImageButton(strip, stripPicture(), 4, 4, column);
  (*button)->setFixedSize(kStripButtonSide, kStripButtonSide);
  (*button)->setIconSize(QSize(kStripButtonSide, kStripButtonSide));
  layout->addWidget(*button, 0, Qt::AlignCenter);
  strip->installEventFilter(this);
  return strip;
}

void QMenuCustom::createArrowStrips() {
  upWidget = createStrip(QStringLiteral("UpWidget"), 1, &upButton);
  downWidget = createStrip(QStringLiteral("DownWidget"), 3, &downButton);
  frameLayout->insertWidget(0, upWidget);
  frameLayout->insertWidget(2, downWidget);
  connect(upButton, &QPushButton::clicked, this, &QMenuCustom::slot_clicked_btn_up);
  connect(downButton, &QPushButton::clicked, this, &QMenuCustom::slot_clicked_btn_down);
}

// --- geometry ---

void QMenuCustom::updateSize() {
  const int l = inside.left(), t = inside.top(), r = inside.right(), b = inside.bottom();
  const int horizontalShadow = shadow.left() + shadow.right();
  const int verticalShadow = shadow.top() + shadow.bottom();
  const int normalCount = static_cast<int>(normalRows.size());
  const int allCount = static_cast<int>(allRows.size());
  for (QActionCustom *row : normalRows) {
    if (!row->useCustomHeight()) row->setHeight(rowHeight);
    row->setWidth(rowWidth);
    if (noIconLeftSpacing >= 0) {
      row->setIconVisible(false);
      row->setContentSpacing1(noIconLeftSpacing);
    }
    row->updateTextRect();
  }
  const int contentHeight = rowHeight * normalCount +
                            kSeparatorHeight * static_cast<int>(separatorRows.size()) +
                            (allCount > 1 && rowSpacing >= 1 ? rowSpacing * (allCount - 1) : 0);
  scrolls = content->height() > area->height() || visibleRows < normalCount ||
            (fixedHeight >= 1 && fixedHeight < rowHeight * normalCount);

  const int innerWidth = fixedWidth >= 0 ? fixedWidth - (l + r) : rowWidth;
  const int frameWidth = fixedWidth >= 0 ? fixedWidth : rowWidth + l + r;
  const bool strips = arrowsVisible && upWidget != nullptr;
  const int stripHeights = strips ? 2 * kStripHeight : 0;
  int contentH = 0, areaH = 0, frameH = 0, windowH = 0;
  if (scrolls) {
    contentH = contentHeight;
    if (fixedHeight >= 0) {
      areaH = fixedHeight - (t + b);
      frameH = fixedHeight;
      windowH = fixedHeight + verticalShadow + stripHeights;
    } else {
      areaH = visibleRows * rowHeight;
      frameH = areaH + (strips ? stripHeights : t + b);
      windowH = frameH + verticalShadow;
    }
  } else if (fixedHeight >= 0) {
    contentH = areaH = fixedHeight - (t + b);
    frameH = fixedHeight;
    windowH = fixedHeight + verticalShadow;
  } else {
    contentH = areaH = contentHeight;
    frameH = contentHeight + t + b;
    windowH = frameH + verticalShadow;
  }
  content->setFixedSize(std::max(innerWidth, 0), std::max(contentH, 0));
  area->setFixedSize(std::max(innerWidth, 0), std::max(areaH, 0));
  frame->setFixedSize(std::max(frameWidth, 0), std::max(frameH, 0));
  QWidget::setFixedSize(std::max(frameWidth + horizontalShadow, 0), std::max(windowH, 0));
  container->layout()->setContentsMargins(arrowsVisible ? QMargins(l, 0, r, 0) : inside);
  if (upWidget != nullptr) {
    upWidget->setFixedWidth(rowWidth);
    downWidget->setFixedWidth(rowWidth);
  }
}

void QMenuCustom::setShowAcitonsCounts(int count) {
  visibleRows = count;
  updateSize();
}

void QMenuCustom::setItemHeight(int height) {
  rowHeight = height;
  area->verticalScrollBar()->setSingleStep(height);
  updateSize();
}

void QMenuCustom::setItemWidth(int width) {
  rowWidth = width;
  updateSize();
}

void QMenuCustom::setItemSpacing(int spacing) {
  rowSpacing = spacing;
  updateSize();
}

void QMenuCustom::setMaxActionWidth(int width) {
  maxActionWidth = width;
  updateSize();
}

void QMenuCustom::setWidth(int width) {
  fixedWidth = width;
  if (rowWidth == 0) rowWidth = width - (inside.left() + inside.right());
  updateSize();
}

void QMenuCustom::setHeight(int height) {
  fixedHeight = height;
  updateSize();
}

void QMenuCustom::setSize(const QSize &size) {
  setWidth(size.width());
  fixedHeight = size.height();
  updateSize();
}

void QMenuCustom::setInsideMargins(int left, int top, int right, int bottom) {
  setInsideMargins(QMargins(left, top, right, bottom));
}

void QMenuCustom::setInsideMargins(const QMargins &margins) {
  inside = margins;
  if (fixedWidth > 0 && fixedWidth - (margins.left() + margins.right()) > 0) {
    rowWidth = fixedWidth - (margins.left() + margins.right());
  }
}

void QMenuCustom::setIconLeftAndRightSpacing(int left, int right) {
  iconLeft = left;
  iconRight = right;
}

void QMenuCustom::setAutoHideOnLostFocus(bool on) {
  autoHide = on;
  if (!on) pointerWasInside = false;
}

void QMenuCustom::setEnabled(bool on) {
  enabledFlag = on;
  if (!on && parentAction != nullptr) parentAction->setEnabled(false);
}

// --- colours ---

void QMenuCustom::setTheme(MenuTheme theme) {
  const bool disabledTextSet = textColors[StateDisabled].isValid();
  if (theme == ThemeLight) {
    textColors[StateNormal] = QColor("#2E323D");
    textColors[StateHover] = textColors[StatePressed] = QColor("#347BF6");
    if (!disabledTextSet) textColors[StateDisabled] = QColor(0x2E, 0x32, 0x3D, 127);
    setBackgroundColor(QColor("#FFFFFF"), QColor("#E8F2FE"), QColor("#E0EEFF"), QColor("#FFFFFF"));
    menuTheme = theme;
  } else if (theme == ThemeDark) {
    textColors[StateNormal] = QColor(0xEC, 0xEC, 0xEC, 178);
    textColors[StateHover] = textColors[StatePressed] = QColor("#ECECEC");
    if (!disabledTextSet) textColors[StateDisabled] = QColor(255, 255, 255, 76);
    setBackgroundColor(QColor("#212121"), QColor("#373737"), QColor(255, 255, 255, 12),
                       QColor("#212121"));
    menuTheme = theme;
  }
  for (QActionCustom *row : normalRows) {
    if (row->menu() != nullptr) row->menu()->setTheme(theme);
  }
}

void QMenuCustom::setColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                           const QColor &disabled) {
  textColors[StateNormal] = normal;
  textColors[StateHover] = hover;
  textColors[StatePressed] = pressed;
  textColors[StateDisabled] = disabled;
}

void QMenuCustom::setBackgroundColor(const QColor &normal, const QColor &hover,
                                     const QColor &pressed, const QColor &disabled) {
  backgroundColors[StateNormal] = normal;
  backgroundColors[StateHover] = hover;
  backgroundColors[StatePressed] = pressed;
  backgroundColors[StateDisabled] = disabled;
  applyBackgroundRules(false);
}

void QMenuCustom::applyBackgroundRules(bool frameOnly) {
  const QString name = colourName(backgroundColors[StateNormal]);
  frame->setStyleSheet(
      QStringLiteral("QWidget#FrameWidget{background-color:%1;border:0px;border-radius:3px;}")
          .arg(name));
  if (frameOnly) return;
  content->setStyleSheet(
      QStringLiteral("QWidget#ContentWidget{background-color:%1;border:0px solid #AAAAAA;"
                     "border-radius:3px;padding:0px;padding-bottom:0px;outline:0px;}")
          .arg(name));
  area->setStyleSheet(
      QStringLiteral("QScrollArea#MenuScrollArea{background-color:%1;border:0px solid #AAAAAA;"
                     "border-radius:3px;padding:0px;padding-bottom:0px;outline:0px;}")
          .arg(name));
}

QColor QMenuCustom::textColor(int state) const {
  return (state >= 0 && state < 4) ? textColors[state] : QColor();
}

QColor QMenuCustom::backgroundColor(int state) const {
  return (state >= 0 && state < 4) ? backgroundColors[state] : QColor();
}

// --- child menus ---

QMenuCustom *QMenuCustom::parentMenu() const {
  return parentAction != nullptr ? parentAction->ownerMenu() : nullptr;
}

bool QMenuCustom::containsGlobalPosInContent(const QPoint &global) const {
  return frame->isVisible() &&
         QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()).contains(global);
}

bool QMenuCustom::containsGlobalPosInVisibleMenuTree(const QPoint &global) const {
  if (isVisible() && geometry().contains(global)) return true;
  return std::any_of(normalRows.cbegin(), normalRows.cend(), [&global](QActionCustom *row) {
    return row->menu() != nullptr && row->menu()->containsGlobalPosInVisibleMenuTree(global);
  });
}

// The parent row widened by its menu's inside margins: the path the pointer takes from the
// row into this child menu.
QRect QMenuCustom::parentRowBand() const {
  QMenuCustom *owner = parentMenu();
  if (parentAction == nullptr || owner == nullptr) return {};
  const QPoint origin = parentAction->mapToGlobal(QPoint(0, 0));
  return {origin.x() - owner->leftInsideMargin(), origin.y(),
          parentAction->width() + owner->leftInsideMargin() + owner->rightInsideMargin(),
          parentAction->height()};
}

// --- placement ---

void QMenuCustom::move(int x, int y) { move(QPoint(x, y)); }

void QMenuCustom::move(const QPoint &point) {
  QWidget::move(point - QPoint(shadow.left(), shadow.top()));
  placeAtCursor = false;
}

void QMenuCustom::adjustPos(QPoint point) {
  const QWidget *active = QApplication::activeWindow();
  if (active == nullptr || active->screen() == nullptr) return;
  const QRect screen = active->screen()->availableGeometry();
  const QPoint at = point.isNull() ? pos() : point;
  const int x = at.x();
  const int y = at.y();
  const int h = height();
  const int w = width();
  const int verticalShadow = shadow.top() + shadow.bottom();
  const bool bottomOverflow = y + h > screen.bottom();
  const int y0 = bottomOverflow ? y - h : y;
  int correctedX = 0;
  if (x + w > screen.right()) {
    correctedX = screen.right() - w;
  } else if (x < screen.left()) {
    correctedX = screen.left();
  } else {
    if (!bottomOverflow) return;
    if (isChildMenu()) {
      QWidget::move(x, y - h + rowHeight + verticalShadow);
    } else if (placeAtCursor) {
      QWidget::move(x, y0 + verticalShadow);
    } else {
      QWidget::move(x, y0);
    }
    return;
  }
  if (isChildMenu()) {
    QMenuCustom *owner = parentMenu();
    const int ownerWidth = owner != nullptr ? owner->width() : 0;
    const int flippedX = x - w - ownerWidth + shadow.left() + shadow.right() + 2 * blurRadius - 2;
    QWidget::move(flippedX, bottomOverflow ? y - h + rowHeight + verticalShadow : y);
  } else {
    QWidget::move(correctedX, placeAtCursor && bottomOverflow ? y0 + verticalShadow : y0);
  }
}

// --- running ---

int QMenuCustom::runLoop() {
  if (!loop) loop = std::make_unique<QEventLoop>();
  return loop->exec();
}

int QMenuCustom::exec(const QPoint &point) {
  move(point);
  show();
  return runLoop();
}

int QMenuCustom::exec() {
  show();
  return runLoop();
}

void QMenuCustom::onSelectChanged() {
  auto *row = qobject_cast<QActionCustom *>(sender());
  if (row == nullptr) return;
  if (row->menu() == nullptr) {
    close();
    for (QMenuCustom *owner = parentMenu(); owner != nullptr; owner = owner->parentMenu()) {
      owner->close();
    }
  } else if (!row->menu()->isVisible()) {
    row->showChildMenu();
  }
  currentIndex = static_cast<int>(normalRows.indexOf(row));
}

void QMenuCustom::scrollBy(int delta) {
  QScrollBar *bar = area->verticalScrollBar();
  bar->setValue(std::clamp(bar->value() + delta, 0, std::max(bar->maximum(), 0)));
}

void QMenuCustom::slot_clicked_btn_up() { scrollBy(-kStepRows * rowHeight); }

void QMenuCustom::slot_clicked_btn_down() { scrollBy(kStepRows * rowHeight); }

void QMenuCustom::scrollToSelected() {
  for (QActionCustom *row : normalRows) {
    if (row->isChecked()) {
      area->verticalScrollBar()->setValue(row->y());
      return;
    }
  }
  area->verticalScrollBar()->setValue(0);
}

// --- events ---

bool QMenuCustom::event(QEvent *e) {
  switch (e->type()) {
    case QEvent::WindowDeactivate:
      if (!autoHide) {
        close();
      } else if (pointerWasInside && !containsGlobalPosInVisibleMenuTree(QCursor::pos())) {
        close();
      } else {
        return true;  // the pointer has not been in yet: stay
      }
      break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      if (e->type() == QEvent::HoverEnter && parentAction != nullptr) {
        parentAction->setClickStyle();
      }
      if (autoHide && !pointerWasInside) {
        pointerWasInside = containsGlobalPosInContent(QCursor::pos());
      }
      break;
    case QEvent::HoverLeave: {
      const QPoint cursor = QCursor::pos();
      if (parentAction != nullptr &&
          !QRect(parentAction->mapToGlobal(QPoint(0, 0)), parentAction->size()).contains(cursor)) {
        parentAction->setNotSelectStyle();
      }
      if (autoHide && pointerWasInside && !containsGlobalPosInVisibleMenuTree(cursor)) close();
      break;
    }
    default:
      break;
  }
  return QWidget::event(e);
}

bool QMenuCustom::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    if (watched == upWidget) slot_clicked_btn_up();
    if (watched == downWidget) slot_clicked_btn_down();
  }
  return QWidget::eventFilter(watched, e);
}

void QMenuCustom::mousePressEvent(QMouseEvent *e) {
  // A press on the parent row keeps this child menu open.
  if (isChildMenu() && parentRowBand().contains(QCursor::pos())) return;
  QWidget::mousePressEvent(e);
}

void QMenuCustom::mouseMoveEvent(QMouseEvent *e) {
  if (isChildMenu() && isVisible()) {
    const QPoint cursor = QCursor::pos();
    if (!geometry().contains(cursor) && !parentRowBand().contains(cursor)) {
      hide();
      parentAction->setNotSelectStyle();
    }
  }
  QWidget::mouseMoveEvent(e);
}

void QMenuCustom::keyPressEvent(QKeyEvent *e) {
  switch (e->key()) {
    case Qt::Key_Up:
      slot_clicked_btn_up();
      return;
    case Qt::Key_Down:
      slot_clicked_btn_down();
      return;
    case Qt::Key_PageUp:
      scrollBy(-visibleRows * rowHeight);
      return;
    case Qt::Key_PageDown:
      scrollBy(visibleRows * rowHeight);
      return;
    default:
      QWidget::keyPressEvent(e);
  }
}

void QMenuCustom::closeEvent(QCloseEvent *e) {
  if (keepShown) {
    e->ignore();
    return;
  }
  for (QActionCustom *row : normalRows) {
    if (row->menu() != nullptr && row->menu()->isVisible()) row->menu()->close();
  }
  if (loop && loop->isRunning()) loop->exit(0);
  emit signalWillClose();
  QWidget::closeEvent(e);
}

void QMenuCustom::showEvent(QShowEvent *e) {
  applyBackgroundRules(true);
  if (isChildMenu()) {
    QWidget::move(pos() - QPoint(shadow.left(), shadow.top()));
  } else {
    if (placeAtCursor) QWidget::move(cursorAtConstruction - QPoint(shadow.left(), shadow.top()));
    adjustPos(QPoint());
  }
  pointerWasInside = false;
  if (!enabledFlag) {
    for (QActionCustom *row : normalRows) row->setEnabled(false);
  }
  if (!firstShowDone) {
    firstShowDone = true;
    contentLayout->addStretch();
    if (rowSpacing >= 1) {
      for (qsizetype i = 1; i < allRows.size(); ++i) {
        contentLayout->insertSpacing(contentLayout->indexOf(allRows.at(i)), rowSpacing);
      }
      updateSize();
    }
    if (rowHeight % 4 == 0) oddScale = false;
  }
  QWidget::showEvent(e);
}
