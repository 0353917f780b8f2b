#include "controlUI/action_custom.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "controlUI/menu_custom.h"
#include "qtessella/CRenderEngine.h"

namespace {
constexpr int kDefaultRowHeight = 36;
constexpr int kDefaultMaxWidth = 172;
constexpr int kDefaultTextWidth = 140;

QString checkSpriteFor(int theme) {
  return theme == QMenuCustom::ThemeDark
             ? QStringLiteral(":/Img/res/icon_menu_state_cut_diagram_black_56x56.svg")
             : QStringLiteral(":/Img/res/icon_menu_state_cut_diagram_white_56x56.svg");
}
bool knownTheme(const QMenuCustom *menu) {
  return menu != nullptr &&
         (menu->theme() == QMenuCustom::ThemeLight || menu->theme() == QMenuCustom::ThemeDark);
}
}  // namespace

QActionCustom::QActionCustom(QWidget *parent, QActionCustomType type, int)
    : QWidget(parent), rowType(type) {
  setAttribute(Qt::WA_Hover);
  setFixedHeight(kDefaultRowHeight);
  setObjectName(QStringLiteral("ActionCustom"));
  rowFont = QApplication::font();
  parentMenu = qobject_cast<QMenuCustom *>(parent);
  if (type == ActionSeparator) {
    rowHeight = 9;
    setFixedHeight(9);
    return;
  }
  const int base = parentMenu != nullptr ? parentMenu->getMaxActionWidth() - 32 : kDefaultTextWidth;
  textAvailableWidth = std::max(base - 2 * iconWidth, 0);
  connect(this, &QActionCustom::toggled, this, [this](bool on) {
    if (!checkable) return;
    checked = on;
    setCheckStyle(on);
  });
}

void QActionCustom::setIcon(const QString &path, int rows, int columns, int index,
                            bool inColumns) {
  statesInColumns = inColumns;
  spriteRows = rows;
  spriteColumns = columns;
  iconSprite.load(path, rows, columns);
  if (inColumns) {
    iconRow = index;
  } else {
    iconColumn = index;
  }
  update();
}

void QActionCustom::setIconSize(const QSize &size) {
  iconWidth = size.width();
  iconHeight = size.height();
}

void QActionCustom::setRightArrow(const QString &path, int rows, int columns, int row,
                                  int column) {
  arrowSprite.load(path, rows, columns);
  arrowRow = row;
  arrowColumn = column;
}

void QActionCustom::setArrowSize(const QSize &size) {
  arrowWidth = size.width();
  arrowHeight = size.height();
}

void QActionCustom::setStyleState(int value) {
  state = value;
  update();
}

void QActionCustom::setEnabled(bool on) {
  if (on == enabled) return;
  state = on ? 0 : 3;
  enabled = on;
  update();
}

void QActionCustom::setChecked(bool on) {
  if (!checkable || on == checked) return;
  checked = on;
  emit toggled(on);
}

void QActionCustom::useCheckSprite() {
  statesInColumns = false;
  spriteRows = 4;
  spriteColumns = 4;
  iconSprite.load(checkSpriteFor(parentMenu->theme()), 4, 4);
  iconColumn = 0;
}

void QActionCustom::clearSprite() {
  statesInColumns = false;
  spriteRows = 0;
  spriteColumns = 0;
  iconSprite.clean();
}

void QActionCustom::setCheckStyle(bool on) {
  statesInColumns = false;
  if (!on) {
    clearSprite();
  } else if (knownTheme(parentMenu)) {
    useCheckSprite();
  }
  update();
}

void QActionCustom::setSelected(bool on) {
  if (parentMenu == nullptr) return;
  if (on) {
    if (!knownTheme(parentMenu)) return;
    useCheckSprite();
  } else {
    clearSprite();
  }
  selected = on;
  update();
}

void QActionCustom::setSelected(bool on, const QString &path, int rows, int columns, int index,
                                bool inColumns) {
  if (on) {
    setIcon(path, rows, columns, index, inColumns);
  } else {
    clearSprite();
  }
  selected = on;
  update();
}

void QActionCustom::setSelected(bool on, const QIcon &icon) {
  plainIcon = on ? icon : QIcon();
  selected = on;
  update();
}

void QActionCustom::setText(const QString &text) {
  wholeText = text;
  int w = QFontMetrics(rowFont).horizontalAdvance(text);
  const int widest = parentMenu != nullptr ? parentMenu->getMaxTextWidth() : 0;
  if (w > widest && w > textAvailableWidth) {
    displayText = QFontMetrics(rowFont).elidedText(text, Qt::ElideRight, textAvailableWidth);
    w = textAvailableWidth;
  } else {
    displayText = text;
  }
  if (parentMenu != nullptr) {
    if (parentMenu->toolTipVisible() && !text.isEmpty()) setToolTip(text);
  } else if (!text.isEmpty()) {
    setToolTip(text);
  }
  int content = w + spacing1 + spacing2 + spacing3 + spacing4 + 2 * iconWidth;
  if (parentMenu != nullptr && !customSpacing) {
    if (parentMenu->iconLeftSpacing() >= 0) content += parentMenu->iconLeftSpacing() - spacing1;
    if (parentMenu->iconRightSpacing() >= 0) content += parentMenu->iconRightSpacing() - spacing2;
  }
  const int limit = rowWidth >= 0             ? rowWidth
                    : parentMenu != nullptr ? parentMenu->getMaxActionWidth()
                                            : kDefaultMaxWidth;
  setMinimumSize(std::min(content, limit), rowHeight >= 0 ? rowHeight : kDefaultRowHeight);
  textWidth = w;
  if (parentMenu != nullptr) parentMenu->setMaxTextWidth(std::max(widest, w));
}

void QActionCustom::setWidth(int w) {
  if (w == rowWidth) return;
  rowWidth = w;
  setMaximumWidth(w);
  if (outWidget != nullptr) outWidget->setFixedWidth(w);
  textAvailableWidth = w - (spacing1 + spacing2 + spacing3 + spacing4) - 2 * iconWidth;
  setText(wholeText);
  if (textAvailableWidth < 0) textAvailableWidth = 0;
}

void QActionCustom::setHeight(int h) {
  rowHeight = h;
  setFixedHeight(h);
}

void QActionCustom::setIconVisible(bool visible) {
  iconVisible = visible;
  if (!visible) {
    customSpacing = true;
    spacing1 = 0;
    spacing2 = 0;
  }
}

void QActionCustom::setContentSpacing(int s1, int s2, int s3, int s4) {
  spacing1 = s1, spacing2 = s2, spacing3 = s3, spacing4 = s4;
  customSpacing = true;
}
void QActionCustom::setContentSpacing1(int s) { spacing1 = s, customSpacing = true; }
void QActionCustom::setContentSpacing2(int s) { spacing2 = s, customSpacing = true; }
void QActionCustom::setContentSpacing3(int s) { spacing3 = s, customSpacing = true; }
void QActionCustom::setContentSpacing4(int s) { spacing4 = s, customSpacing = true; }

QActionCustom::ContentSpacing QActionCustom::getContentSpacing() const {
  return {customSpacing, spacing1, spacing2, spacing3, spacing4};
}

void QActionCustom::setOutWidget(QWidget *widget) {
  if (widget == nullptr) return;
  outWidget = widget;
  if (minimumWidth() < widget->width()) setMinimumWidth(widget->width());
}

void QActionCustom::updateTextRect() {
  if (parentMenu == nullptr) return;
  const int s3 = spacing3 > 0 ? spacing3 : 8;
  const int s4 = spacing4 > 0 ? spacing4 : 8;
  for (_TextRectData &piece : textPieces) {
    if (!(piece.flags & Qt::AlignRight)) continue;
    piece.rect.moveLeft(parentMenu->width() - piece.rect.width() - iconWidth - s3 - s4);
  }
}

void QActionCustom::setContentImage(QRect rect, QString path, int rows, int columns, int row,
                                    int column, int checkedRow, int checkedColumn) {
  if (contentImage != nullptr) return;
  contentImage = new QImageHelper(path, rows, columns);
  contentImage->setParent(this);
  contentRect = rect;
  contentCell = QPoint(row, column);
  checkedContentCell = QPoint(checkedRow, checkedColumn);
}

void QActionCustom::setMenu(QMenuCustom *menu) {
  if (menu == nullptr) return;
  childMenu = menu;
  menu->setParentRow(this);
  menu->setAttribute(Qt::WA_MouseTracking);
  if (knownTheme(parentMenu)) {
    arrowSprite.load(checkSpriteFor(parentMenu->theme()), 4, 4);
    arrowRow = enabled ? 0 : 3;
    arrowColumn = 2;
    menu->setTheme(static_cast<QMenuCustom::MenuTheme>(parentMenu->theme()));
  }
}

void QActionCustom::setMenuNew(QMenuCustom *menu) {
  if (menu == nullptr) return;
  childMenu = menu;
  menu->setParentRow(this);
  menu->setAttribute(Qt::WA_MouseTracking);
  if (parentMenu == nullptr) return;
  arrowWidth = 10;
  arrowHeight = 10;
  if (knownTheme(parentMenu)) {
    arrowSprite.load(childDirection == ChildMenuLeft
                         ? QStringLiteral(":/Img/res/btn_custom_men_expand_arrow_left_10x40.svg")
                         : QStringLiteral(":/Img/res/btn_custom_men_expand_arrow_right_10x40.svg"),
                     4, 1);
    arrowRow = enabled ? 0 : 3;
    arrowColumn = 0;
  }
  menu->setTheme(static_cast<QMenuCustom::MenuTheme>(parentMenu->theme()));
}

QMenuCustom *QActionCustom::menu() const { return childMenu.data(); }

QMenuCustom *QActionCustom::addMenu() {
  if (childMenu == nullptr) setMenu(new QMenuCustom(this, 14, QMargins(14, 14, 14, 14)));
  return childMenu;
}

void QActionCustom::showChildMenu() {
  if (!enabled || childMenu == nullptr || childMenu->isEmpty() || !childMenu->isEnabled() ||
      !childMenu->isHidden() || parentMenu == nullptr) {
    return;
  }
  const QPoint p = mapToGlobal(QPoint(0, 0));
  const int x = childDirection == ChildMenuLeft
                    ? p.x() - parentMenu->leftInsideMargin() - childMenu->width() - 1
                    : p.x() + parentMenu->getItemWidth() + parentMenu->rightInsideMargin() + 1;
  // The window goes to the point; the menu's show moves it by its shadow margins.
  static_cast<QWidget *>(childMenu)->move(x, p.y());
  childMenu->adjustPos(QPoint(x, p.y()));
  childMenu->show();
  childMenu->scrollToSelected();
}

bool QActionCustom::event(QEvent *e) {
  if (e->type() == QEvent::HoverEnter) {
    if (childMenu != nullptr && parentMenu != nullptr) {
      parentMenu->setOpenChildMenu(childMenu);
      showChildMenu();
    }
    if (enabled && rowType == ActionNormal) {
      if (parentMenu != nullptr) {
        if (QActionCustom *current = parentMenu->currentAction()) current->setNotSelectStyle();
      }
      setHoverStyle();
    }
  } else if (e->type() == QEvent::HoverLeave) {
    if (childMenu != nullptr && !childMenu->geometry().contains(QCursor::pos())) {
      childMenu->hide();
    }
    if (enabled && rowType == ActionNormal) setNotSelectStyle();
  }
  return QWidget::event(e);
}

void QActionCustom::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton && enabled) setClickStyle();
  QWidget::mousePressEvent(e);
}

void QActionCustom::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton && enabled) {
    setClickStyle();
    if (checkable) {
      checked = !checked;
      emit toggled(checked);
    }
    emit triggered(checkable && checked);
  }
  QWidget::mouseReleaseEvent(e);
}

int QActionCustom::stateIndex(int count) const {
  switch (state) {
    case 1:
      return count > 3 ? 1 : 0;
    case 2:
      return count > 3 ? 2 : 0;
    case 3:
      return count > 3 ? 3 : std::max(count - 1, 0);
    default:
      return 0;
  }
}

void QActionCustom::paintEvent(QPaintEvent *e) {
  if (outWidget != nullptr) {
    QWidget::paintEvent(e);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor background = parentMenu != nullptr ? parentMenu->backgroundColor(0) : QColor();
  QColor text = parentMenu != nullptr ? parentMenu->textColor(0) : QColor();
  const int rowW = rowWidth >= 0 ? rowWidth : QWidget::width();
  if (rowType == ActionSeparator) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(rect(), 2, 2);
    const bool dark = parentMenu != nullptr && parentMenu->theme() == QMenuCustom::ThemeDark;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(dark ? "#2C2C2C" : "#EDEFF4"), 1));
    painter.drawLine(8, 4, rowW - 8, 4);
    return;
  }
  if (parentMenu != nullptr) {
    background = parentMenu->backgroundColor(state);
    if (!checked) text = parentMenu->textColor(state);
    if (checked || selected) {
      text = parentMenu->theme() == QMenuCustom::ThemeDark ? QColor("#ECECEC")
                                                            : parentMenu->textColor(1);
    }
  }
  const QPoint cell = statesInColumns ? QPoint(iconRow, stateIndex(spriteColumns))
                                      : QPoint(stateIndex(spriteRows), iconColumn);
  const int inset = parentMenu != nullptr ? parentMenu->rowInset() : 0;
  const int rowH = rowHeight >= 0 ? rowHeight : kDefaultRowHeight;
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRoundedRect(QRect(0, inset, rowW, rowH - 2 * inset), 2, 2);
  const int half = rowH / 2;
  drawnTextRect = QRect();
  if (contentImage != nullptr) {
    const QPoint shown = checked ? checkedContentCell : contentCell;
    contentImage->paint(&painter, shown.x(), shown.y(), contentRect);
  } else {
    painter.setPen(text);
    painter.setFont(rowFont);
    const int column =
        parentMenu != nullptr ? std::max(parentMenu->getMaxTextWidth(), textAvailableWidth)
                              : textWidth;
    QRect used;
    if (textPieces.isEmpty()) {
      int x = 30;
      if (customSpacing) {
        x = spacing1 + visibleIconWidth() + spacing2;
      } else if (parentMenu != nullptr && parentMenu->iconRightSpacing() >= 0) {
        const int left = parentMenu->iconLeftSpacing() >= 0 ? parentMenu->iconLeftSpacing() : 8;
        x = parentMenu->iconRightSpacing() + visibleIconWidth() + left;
      }
      QString shown = displayText;
      CRenderEngine::DrawText(painter, shown, QRect(x, half - 8, column, 16), used,
                              Qt::AlignLeft | Qt::AlignVCenter, false);
    } else {
      for (_TextRectData &piece : textPieces) {
        CRenderEngine::DrawText(painter, piece.text, piece.rect, used, piece.flags, false);
      }
    }
    drawnTextRect = used;
  }
  if (iconVisible) {
    int left = 8;
    if (customSpacing) {
      left = spacing1;
    } else if (parentMenu != nullptr && parentMenu->iconLeftSpacing() >= 0) {
      left = parentMenu->iconLeftSpacing();
    }
    drawnIconRect = QRect(left, half - iconHeight / 2, iconWidth, iconHeight);
    if (!plainIcon.isNull()) {
      plainIcon.paint(&painter, drawnIconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
      drawnIconCell = QPoint(-1, -1);
    } else if (iconSprite.isValid()) {
      iconSprite.paint(&painter, cell.x(), cell.y(), drawnIconRect);
      drawnIconCell = cell;
    }
  }
  drawnArrowRect = QRect();
  if (childMenu != nullptr) {
    int x = drawnTextRect.right() + 1;
    if (customSpacing) {
      const int menuRow = parentMenu != nullptr ? parentMenu->getItemWidth() : kDefaultMaxWidth;
      x = spacing3 >= 1 ? drawnTextRect.right() + spacing3
          : spacing4 >= 1 ? menuRow - (spacing4 + iconWidth)
                          : 0;
    }
    // An arrow attached without a size of its own is drawn at the icon size.
    const bool ownSize = arrowWidth > 0 && arrowHeight > 0;
    const int w = ownSize ? arrowWidth : iconWidth;
    const int h = ownSize ? arrowHeight : iconHeight;
    if (!arrowIcon.isNull()) {
      drawnArrowRect = QRect(x, half - iconHeight / 2, iconWidth, iconHeight);
      arrowIcon.paint(&painter, drawnArrowRect);
    } else if (arrowSprite.isValid()) {
      drawnArrowRect = QRect(x, half - h / 2, w, h);
      arrowSprite.paint(&painter, arrowRow, arrowColumn, drawnArrowRect);
    }
  }
  painter.end();
  QWidget::paintEvent(e);
}
