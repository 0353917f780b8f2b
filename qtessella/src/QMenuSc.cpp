#include "qtessella/QMenuSc.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QToolTip>

#include <cmath>

#include "qtessella/CRenderEngine.h"

namespace {
constexpr int kSeparatorHeight = 13;
const QColor kDisabledText = QColor::fromRgba(0x998E9AA9);

QFont fontAtPixelSize(int pixels) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  return font;
}

void defaultTextMargins(QMargins &margins, bool withIcons) {
  if (margins.isNull()) margins = QMargins(withIcons ? 32 : 16, 0, 20, 0);
}
}  // namespace

QMenuStyleSc::QMenuStyleSc()
    : subMenuArrowImage(QStringLiteral(":/Img/res/expand_arrow_20x20.svg"), 3, 3),
      itemColors{QColor(0xE1, 0xF0, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x6F, 0xFF),
                 QColor(0x60, 0x6E, 0x80)},
      menuFont(fontAtPixelSize(12)),
      backgroundImage(QStringLiteral(":/Img/res/shadow_main.png")) {}

void QMenuStyleSc::setCheckStyle(const QString &path, int rows, int columns, int x, int y) {
  checkImage.load(path, rows, columns);
  checkImage.setUsePoint(x, y);
}

void QMenuStyleSc::setBackgroundImage(const QPixmap &image, const QMargins &margins) {
  backgroundImage = image;
  backgroundImageMargins = margins;
}

void QMenuStyleSc::setBackgroundImage(const QString &path, const QMargins &margins) {
  setBackgroundImage(QPixmap(path), margins);
}

void QMenuStyleSc::setColor(const QColor &highlightBackground, const QColor &normalBackground,
                            const QColor &highlightText, const QColor &normalText) {
  const QColor given[4] = {highlightBackground, normalBackground, highlightText, normalText};
  for (int i = 0; i < 4; ++i) {
    if (given[i].isValid()) itemColors[i] = given[i];
  }
}

void QMenuStyleSc::setHasIcon(bool hasIcon) {
  menuHasIcon = hasIcon;
  defaultTextMargins(textMargins, hasIcon);
}

void QMenuStyleSc::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
  if (element != PE_PanelMenu) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  painter->save();
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QRect panel = option->rect.adjusted(0, 0, -1, -1);
  if (!backgroundImage.isNull()) {
    CRenderEngine::DrawPixmap(painter, panel, backgroundImage, backgroundImageMargins, QRect());
  }
  panel = panel.marginsRemoved(backgroundImageMargins);
  if (radius > 0) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(menuBackgroundColor);
    painter->drawRoundedRect(panel, radius, radius);
  } else {
    painter->fillRect(panel, menuBackgroundColor);
  }
  panelWidth = panel.width();
  painter->restore();
}

void QMenuStyleSc::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const {
  if (element == CE_MenuEmptyArea) return;
  const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
  if (element != CE_MenuItem || item == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  painter->save();
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QRect rect(item->rect.topLeft(), QSize(panelWidth, item->rect.height()));
  rect.adjust(backMargins.left(), backMargins.top(), backMargins.right(), backMargins.bottom());
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    const int y = (rect.top() + rect.bottom()) / 2;
    painter->setPen(QColor(0xe6, 0xe6, 0xe6));
    painter->drawLine(rect.left() + 10, y, rect.right() - 10, y);
    painter->restore();
    return;
  }
  const bool enabled = item->state.testFlag(State_Enabled);
  const bool selected = item->state.testFlag(State_Selected);
  const bool checked = item->checked;
  const bool highlighted = enabled && (selected || checked);
  const QColor fill = highlighted ? itemColors[0] : itemColors[1];
  if (radius > 0) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(rect, radius, radius);
  } else {
    painter->fillRect(rect, fill);
  }
  const int iconTop = iconPos.y() != 0
                          ? rect.top() + iconPos.y()
                          : rect.top() + int(std::ceil((rect.height() - menuIconSize) / 2.0));
  QRect iconBox(rect.left() + iconPos.x(), iconTop, menuIconSize, menuIconSize);
  if (checked && checkImage.isValid()) checkImage.paint(painter, 0, 0, iconBox);
  if (!item->icon.isNull()) {
    menuHasIcon = true;
    if (checkImage.isValid()) iconBox.translate(menuIconSize + 5, 0);
    painter->drawPixmap(iconBox.topLeft(),
                        item->icon.pixmap(QSize(menuIconSize, menuIconSize), QIcon::Normal,
                                          QIcon::Off));
  }
  const QRect textRect = rect.adjusted(textMargins.left(), textMargins.top(),
                                       textMargins.right(), textMargins.bottom());
  painter->setFont(menuFont);
  painter->setPen(!enabled ? kDisabledText : (selected || checked) ? itemColors[2]
                                                                   : itemColors[3]);
  QString text = item->text.section(QLatin1Char('\t'), 0, 0);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    const QRect arrow(rect.right() - 27, rect.top() + (rect.height() - 22) / 2, 22, 22);
    subMenuArrowImage.paint(painter, 0, 2, arrow);
  }
  painter->restore();
}

int QMenuStyleSc::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const {
  switch (metric) {
    case PM_MenuHMargin:
      return backgroundImageMargins.left();
    case PM_MenuVMargin:
      return backgroundImageMargins.top() + topBottomMargin;
    case PM_MenuPanelWidth:
      return 0;
    case PM_SmallIconSize:
      return 12;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int QMenuStyleSc::clampWidth(int width) const {
  if (minWidth >= 1) width = std::max(width, minWidth);
  if (maxWidth > 0) width = std::min(width, maxWidth);
  return width;
}

QSize QMenuStyleSc::sizeFromContents(ContentsType type, const QStyleOption *option,
                                     const QSize &size, const QWidget *widget) const {
  QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
  if (type == CT_Menu) {
    result.setWidth(clampWidth(result.width()));
  } else if (type == CT_MenuItem) {
    result.setWidth(clampWidth(result.width()));
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const bool separator =
        item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator;
    result.setHeight(separator ? kSeparatorHeight : menuItemHeight);
  }
  return result;
}

QMenuSc::QMenuSc(QWidget *parent) : QMenu(parent) { build(); }

QMenuSc::QMenuSc(const QString &title, QWidget *parent) : QMenu(title, parent) { build(); }

// setStyle does not take ownership; the style goes once nothing can paint with it any more.
QMenuSc::~QMenuSc() {
  QMenuStyleSc *style = menuStyle;
  menuStyle = nullptr;
  QWidget::setStyle(nullptr);
  delete style;
}

void QMenuSc::build() {
  menuStyle = new QMenuStyleSc;
  init_menu();
  QWidget::setStyle(menuStyle);
  popupOffset -= QPoint(menuStyle->backgroundImageMargins.left(),
                        menuStyle->backgroundImageMargins.top());
}

void QMenuSc::init_menu() {
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("QMenuSc"));
  QMenu::setFont(QApplication::font());
  if (menuStyle != nullptr) menuStyle->menuFont = QApplication::font();
  setMinimumWidth(170);
  tooltipsVisible = false;
  subMenu = false;
  installEventFilter(this);
}

void QMenuSc::setOffeset(const QPoint &delta) { popupOffset += delta; }
void QMenuSc::setItemHeight(int height) { menuStyle->menuItemHeight = height; }
void QMenuSc::setTextMargins(const QMargins &margins) { menuStyle->textMargins = margins; }
void QMenuSc::setMinWidth(int width) { menuStyle->minWidth = width; }
void QMenuSc::setMaxWidth(int width) { menuStyle->maxWidth = width; }
int QMenuSc::getMinWidth() const { return menuStyle != nullptr ? menuStyle->minWidth : 0; }
int QMenuSc::getMaxWidth() const { return menuStyle != nullptr ? menuStyle->maxWidth : 0; }
void QMenuSc::setIconPos(const QPoint &pos) { menuStyle->iconPos = pos; }
void QMenuSc::setIconSize(int size) { menuStyle->menuIconSize = size; }
void QMenuSc::setBackMargins(const QMargins &margins) { menuStyle->setBackMargins(margins); }
void QMenuSc::setBackgroundColor(const QColor &color) { menuStyle->setBackgroundColor(color); }
void QMenuSc::setRadius(int radius) { menuStyle->setRadius(radius); }

void QMenuSc::setBackgroundImage(const QPixmap &image, const QMargins &margins) {
  menuStyle->setBackgroundImage(image, margins);
}

void QMenuSc::setBackgroundImage(const QString &path, const QMargins &margins) {
  menuStyle->setBackgroundImage(path, margins);
}

void QMenuSc::setColor(const QColor &highlightBackground, const QColor &normalBackground,
                       const QColor &highlightText, const QColor &normalText) {
  menuStyle->setColor(highlightBackground, normalBackground, highlightText, normalText);
}

void QMenuSc::setFont(const QFont &font) {
  QMenu::setFont(font);
  menuStyle->menuFont = font;
}

void QMenuSc::setTopBottomMarginVisable(bool visible) {
  menuStyle->topBottomMargin = visible ? 12 : 6;
}

void QMenuSc::setTopBottomMargin(int margin) { menuStyle->topBottomMargin = margin + 6; }

void QMenuSc::setCheckStyle(const QString &path, int rows, int columns, int x, int y) {
  menuStyle->setCheckStyle(path, rows, columns, x, y);
}

void QMenuSc::setTooltipsVisable(bool visible) { tooltipsVisible = visible; }
void QMenuSc::setSubMenu(bool value) { subMenu = value; }

QAction *QMenuSc::addMenu(QMenuSc *sub) {
  if (sub == nullptr) return nullptr;
  sub->setObjectName(QStringLiteral("CustomSubMenu"));
  sub->setSubMenu(true);
  QMenuStyleSc *mine = menuStyle;
  QMenuStyleSc *theirs = sub->menuStyle;
  sub->setFont(mine->menuFont);
  theirs->menuItemHeight = mine->menuItemHeight;
  theirs->textMargins = mine->textMargins;
  theirs->minWidth = mine->minWidth;
  theirs->maxWidth = mine->maxWidth;
  theirs->iconPos = mine->iconPos;
  theirs->menuIconSize = mine->menuIconSize;
  theirs->backMargins = mine->backMargins;
  theirs->menuBackgroundColor = mine->menuBackgroundColor;
  theirs->radius = mine->radius;
  theirs->setBackgroundImage(mine->backgroundImage, mine->backgroundImageMargins);
  const auto colors = mine->getColor();
  theirs->setColor(colors[0], colors[1], colors[2], colors[3]);
  sub->tooltipsVisible = tooltipsVisible;
  theirs->topBottomMargin = mine->topBottomMargin == 13 ? 12 : 6;
  return QMenu::addMenu(sub);
}

QMenuSc *QMenuSc::addMenu(const QString &title) {
  auto *sub = new QMenuSc(this);
  sub->setTitle(title);
  addMenu(sub);
  return sub;
}

bool QMenuSc::eventFilter(QObject *watched, QEvent *event) {
  if (watched != this) return QMenu::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Show:
      moved = false;
      break;
    case QEvent::Move:
      if (!moved) {
        moved = true;
        QPoint target = static_cast<QMoveEvent *>(event)->pos() + popupOffset;
        if (subMenu) target += QPoint(2, menuStyle->backgroundImageMargins.top() + 5);
        move(target);
      }
      break;
    case QEvent::Resize: {
      bool anyIcon = false;
      for (const QAction *action : actions()) anyIcon = anyIcon || !action->icon().isNull();
      menuStyle->menuHasIcon = anyIcon;
      defaultTextMargins(menuStyle->textMargins, anyIcon);
      break;
    }
    case QEvent::ToolTip:
      if (tooltipsVisible) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (const QAction *action = actionAt(help->pos())) {
          QToolTip::showText(help->globalPos(), action->text(), this);
        }
      }
      break;
    default:
      break;
  }
  return QMenu::eventFilter(watched, event);
}
