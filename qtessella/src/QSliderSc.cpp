#include "qtessella/QSliderSc.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QStyleOptionTab>
#include <QTabBar>

#include <cmath>

#include "qtessella/CRenderEngine.h"

namespace {

const QColor kDisabledBefore(0xE0, 0xE8, 0xF0);
const QColor kDisabledAfter(0xF0, 0xF4, 0xF8);

QRect fromCorners(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

void fillRounded(QPainter *painter, const QRect &rect, const QColor &color) {
  QPainterPath path;
  path.addRoundedRect(QRectF(rect), 3, 3);
  painter->fillPath(path, color);
}

}  // namespace

void QStyleSliderSc::setColor(const QColor &before, const QColor &handle, const QColor &after) {
  const QColor given[3] = {before, handle, after};
  for (int i = 0; i < 3; ++i) {
    if (given[i].isValid()) partColors[i] = given[i];
  }
}

void QStyleSliderSc::setImage(ImageType type, const QString &path, int rows, int columns,
                              int row, int column) {
  if (type < ImageBefore || type > ImageAfter) return;
  partImages[type].load(path, rows, columns);
  imageCells[type] = QPoint(row, column);
}

void QStyleSliderSc::drawComplexControl(ComplexControl control,
                                        const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const {
  const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
  if (control == CC_Slider && slider != nullptr) {
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int value = dragValue != -1 ? dragValue : slider->sliderValue;
    const double fraction = slider->maximum != 0 ? double(value) / slider->maximum : 0.0;
    const QRect r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const int width = x2 - x1 + 1, height = y2 - y1 + 1;
    const int g = grooveThickness, s = handleSize;
    QRect before, after, handle;
    if (slider->orientation == Qt::Horizontal) {
      const int e = x1 + int(fraction * width);
      const int gy = y1 + (height - g) / 2;
      before = fromCorners(x1, gy, e - 1, gy + g - 1);
      after = fromCorners(e - 1, gy, x2 - 1, gy + g - 1);
      handle = QRect(e - s / 2, y1 + (height - s) / 2, s, s);
      if (handle.left() < x1) handle.moveLeft(x1);
      if (handle.right() > x2) handle.moveRight(x2);
    } else {
      const int l = y2 - int(fraction * height);
      const int gx = x1 + (width - g) / 2;
      after = fromCorners(gx, y1, gx + g - 1, l);
      before = fromCorners(gx, l, gx + g - 1, y2 - 1);
      handle = QRect(x1 + (width - s) / 2, l - s / 2 + 1, s, s);
      if (handle.top() < y1) handle.moveTop(y1);
      if (handle.bottom() > y2) handle.moveBottom(y2);
    }
    const bool enabled = option->state.testFlag(State_Enabled);
    const auto part = [&](int type, const QRect &area, const QColor &disabledColour) {
      if (partImages[type].isValid()) {
        partImages[type].paint(painter, imageCells[type].x(), imageCells[type].y(), area);
      } else if (type == ImageHandle) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(enabled ? partColors[type] : disabledColour);
        painter->drawEllipse(area);
      } else {
        fillRounded(painter, area, enabled ? partColors[type] : disabledColour);
      }
    };
    part(ImageBefore, before, kDisabledBefore);
    part(ImageAfter, after, kDisabledAfter);
    part(ImageHandle, handle, kDisabledBefore);
    painter->restore();
  }
  QCommonStyle::drawComplexControl(control, option, painter, widget);
}

QSliderSc::QSliderSc(QWidget *parent) : QSliderSc(Qt::Horizontal, parent) {}

QSliderSc::QSliderSc(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  styleSc = new QStyleSliderSc;
  QWidget::setStyle(styleSc);
  if (orientation == Qt::Horizontal) {
    setFixedHeight(13);
  } else {
    setFixedWidth(13);
  }
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
}

QSliderSc::~QSliderSc() {
  QStyleSliderSc *style = styleSc;
  styleSc = nullptr;
  QWidget::setStyle(nullptr);
  delete style;
}

void QSliderSc::setSubAddPageSize(int thickness) { styleSc->grooveThickness = thickness; }
void QSliderSc::setHandleSize(int size) { styleSc->handleSize = size; }

void QSliderSc::setColor(const QColor &before, const QColor &handle, const QColor &after) {
  styleSc->setColor(before, handle, after);
}

void QSliderSc::setImage(QStyleSliderSc::ImageType type, const QString &path, int rows,
                         int columns, int row, int column) {
  styleSc->setImage(type, path, rows, columns, row, column);
}

// Positions map onto the whole range, from the minimum to the maximum.
int QSliderSc::calcCurrentPosVal(const QPoint &pos) const {
  const double span = double(maximum()) - minimum();
  double fraction = 0;
  if (orientation() == Qt::Horizontal) {
    if (width() <= 0) return minimum();
    fraction = double(std::clamp(pos.x(), 0, width())) / width();
  } else {
    if (height() <= 0) return minimum();
    fraction = double(height() - std::clamp(pos.y(), 0, height())) / height();
  }
  return minimum() + int(fraction * span);
}

void QSliderSc::setFromMouse(const QPointF &pos) {
  const QPoint rounded(int(std::round(pos.x())), int(std::round(pos.y())));
  const int value = calcCurrentPosVal(rounded);
  setValue(value);
  styleSc->dragValue = value;
}

void QSliderSc::mousePressEvent(QMouseEvent *event) {
  QSlider::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  pressed = true;
  setFromMouse(event->position());
}

void QSliderSc::mouseMoveEvent(QMouseEvent *event) {
  QSlider::mouseMoveEvent(event);
  if (!pressed || !isEnabled()) return;
  setFromMouse(event->position());
  update();
}

void QSliderSc::mouseReleaseEvent(QMouseEvent *event) {
  QSlider::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  pressed = false;
  setFromMouse(event->position());
  styleSc->dragValue = -1;
}

QStyleTab::QStyleTab(QTabStyleBackground lookValue, int height)
    : tabHeight(height), look(lookValue) {}

void QStyleTab::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const {
  if (element == PE_PanelButtonTool || element == PE_IndicatorArrowLeft ||
      element == PE_IndicatorArrowRight || element == PE_IndicatorTabTear) {
    painter->fillRect(option->rect, Qt::white);
    return;
  }
  QProxyStyleBaseButton::drawPrimitive(element, option, painter, widget);
}

int QStyleTab::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const {
  return QProxyStyleBaseButton::pixelMetric(metric, option, widget);
}

namespace {

QTabWidgetSc::TabRecord recordOf(const QTabBar *bar, int index) {
  if (bar == nullptr || index < 0) return {};
  const quint64 address = bar->tabData(index).toULongLong();
  if (address == 0) return {};
  return *reinterpret_cast<const QTabWidgetSc::TabRecord *>(quintptr(address));
}

int numberWidth(int number) {
  if (number <= 0) return 0;
  if (number <= 99) return 27;
  if (number <= 999) return 32;
  return 40;
}

}  // namespace

QSize QStyleTab::sizeFromContents(ContentsType type, const QStyleOption *option,
                                  const QSize &size, const QWidget *widget) const {
  QSize result = QProxyStyleBaseButton::sizeFromContents(type, option, size, widget);
  if (type == CT_TabBarTab && tabHeight != 0) {
    const auto *bar = qobject_cast<const QTabBar *>(widget);
    const int index = bar != nullptr ? bar->tabAt(option->rect.topLeft() + QPoint(3, 3)) : -1;
    const int extra = index >= 0 ? numberWidth(recordOf(bar, index).number) : 0;
    const int width = look == TabStyleSeparated && index == 0
                          ? result.width() + extra + 5
                          : result.width() + extra + 2 * textMargin;
    result = QSize(width, tabHeight);
  }
  if (maxTabWidth > 0 && result.width() > maxTabWidth) result.setWidth(maxTabWidth);
  return result;
}

void QStyleTab::paintButton(QPainter *, const QButtonStatus &, const QStyleOptionButton *,
                            const QStyleOption *, const QWidget *) const {}

bool QStyleTab::paintOther(QStyle::ControlElement element, const QStyleOption *option,
                           QPainter *painter, const QWidget *widget) const {
  const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
  if (element != CE_TabBarTab || tab == nullptr) return false;
  const auto *bar = qobject_cast<const QTabBar *>(widget);
  const bool selected = tab->state.testFlag(State_Selected);
  const QRect r = tab->rect;
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  const int index = bar != nullptr ? bar->tabAt(r.center()) : -1;
  const QTabWidgetSc::TabRecord record = recordOf(bar, index);
  const QColor line(0xE0, 0xE8, 0xF0);
  painter->save();
  QColor pen(0x48, 0x55, 0x66);
  QColor selectedPen(0x00, 0x6F, 0xFF);
  switch (look) {
    case TabStyleUnderline:
      painter->fillRect(r, Qt::white);
      if (selected) {
        painter->fillRect(QRect(x1 + (x2 - x1 - 27) / 2, y2 - 1, 28, 2), QColor(0x27, 0x85, 0xFF));
      }
      break;
    case TabStyleGrey:
    case TabStyleGreyBlueTop:
      if (!selected) {
        painter->fillRect(r, QColor(0xF9, 0xF9, 0xF9));
        painter->fillRect(QRect(x1, y2, r.width(), 2), line);
      } else {
        painter->fillRect(r, Qt::white);
        painter->fillRect(QRect(x1, y1, 1, r.height()), line);
        painter->fillRect(QRect(x2, y1, 1, r.height()), line);
        if (look == TabStyleGrey) {
          painter->fillRect(QRect(x1, y1, r.width(), 1), line);
        } else {
          painter->fillRect(QRect(x1, y1, r.width(), 2), QColor(0x3D, 0x9A, 0xFF));
        }
      }
      break;
    case TabStyleSeparated:
      painter->fillRect(r, Qt::white);
      if (bar != nullptr && bar->count() >= 2) {
        painter->fillRect(QRect(x2 - 3, y1 + (y2 - y1 - 11) / 2, 1, 12),
                          QColor::fromRgba(0x4C606E80));
      }
      pen = QColor(0x8E, 0x9A, 0xA9);
      selectedPen = QColor(0x48, 0x55, 0x66);
      break;
    case TabStyleFramed:
      if (selected) {
        painter->fillRect(r, QColor(0xAF, 0xB6, 0xBF));
      } else {
        painter->fillRect(r, Qt::white);
        const QColor frame(0xCF, 0xD5, 0xDC);
        painter->fillRect(QRect(x1, y1, r.width(), 1), frame);
        painter->fillRect(QRect(x1, y2, r.width(), 1), frame);
        painter->fillRect(QRect(x2, y1, 1, r.height()), frame);
        if (index <= 0) {
          painter->fillRect(QRect(x1, y1, 1, r.height()), frame);
        } else {
          painter->fillRect(QRect(x1, y1, 1, 1), frame);
          painter->fillRect(QRect(x1, y2, 1, 1), frame);
        }
      }
      pen = QColor(0x60, 0x6E, 0x80);
      selectedPen = Qt::white;
      break;
  }
  QRect textRect = look == TabStyleSeparated ? QRect(QPoint(x1 + 2, y1 - 2), QPoint(x2 - 6, y2 - 2))
                                             : QRect(QPoint(x1 + 5, y1), QPoint(x2 - 5, y2));
  textRect.setLeft(std::max(textRect.left(), x1 + textMargin - 1));
  textRect.setRight(std::min(textRect.right(), x2 - textMargin - 1));
  if (look == TabStyleSeparated) {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    painter->setFont(font);
  }
  painter->setPen(selected ? selectedPen : pen);
  QString text = tab->text;
  if (record.number >= 1) text += QStringLiteral(" (%1)").arg(record.number);
  const int alignment = (look == TabStyleSeparated && index == 0 ? Qt::AlignLeft : Qt::AlignHCenter) |
                        Qt::AlignVCenter;
  QRect taken;
  CRenderEngine::DrawText(*painter, text, textRect, taken, alignment, true);
  if (record.redDot) {
    CRenderEngine::DrawRedBubble(painter, QPoint(taken.right(), taken.top() + 1), QSize(6, 6));
  }
  painter->restore();
  return true;
}

QTabWidgetSc::QTabWidgetSc(QWidget *parent, QTabStyleBackground look, int tabHeight)
    : QTabWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  styleTab = new QStyleTab(look, tabHeight);
  QWidget::setStyle(styleTab);
  tabBar()->setStyle(styleTab);
  setObjectName(QStringLiteral("QTabWidgetSc"));
  setStyleSheet(QStringLiteral("QTabWidget::pane{ border:-1px; }"));
}

QTabWidgetSc::~QTabWidgetSc() {
  QStyleTab *style = styleTab;
  styleTab = nullptr;
  tabBar()->setStyle(nullptr);
  QWidget::setStyle(nullptr);
  delete style;
}

void QTabWidgetSc::setTextLeftRightMargin(int margin) {
  styleTab->textMargin = margin;
  update();
}

void QTabWidgetSc::setTabMaxWidth(int width) {
  styleTab->maxTabWidth = width;
  update();
}

void QTabWidgetSc::setStatus(const QString &text) {
  styleTab->statusText = text;
  update();
}

QTabWidgetSc::TabRecord *QTabWidgetSc::record(int index) {
  if (index < 0 || index >= count()) return nullptr;
  const quint64 address = tabBar()->tabData(index).toULongLong();
  if (address != 0) return reinterpret_cast<TabRecord *>(quintptr(address));
  records.push_back(std::make_unique<TabRecord>());
  TabRecord *made = records.back().get();
  tabBar()->setTabData(index, QVariant::fromValue(quint64(quintptr(made))));
  return made;
}

void QTabWidgetSc::setNumber(int index, int number) {
  TabRecord *tab = record(index);
  if (tab == nullptr) return;
  tab->number = number;
  // Setting the same text again makes the tab bar measure the tab anew.
  const QString text = tabText(index);
  tabBar()->setTabText(index, text + QLatin1Char(' '));
  setTabText(index, text);
  update();
}

void QTabWidgetSc::setReddotVisable(int index, bool visible) {
  TabRecord *tab = record(index);
  if (tab == nullptr) return;
  tab->redDot = visible;
  update();
}

void QTabWidgetSc::setTabVisable(int index, bool visible) { setTabVisible(index, visible); }

void QTabWidgetSc::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const QRect r = contentsRect();
  const QTabStyleBackground look = styleTab->look;
  if (look == TabStyleGrey || look == TabStyleGreyBlueTop) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), styleTab->tabHeight),
                     QColor(0xF9, 0xF9, 0xF9));
    painter.fillRect(QRect(r.left(), r.top() + styleTab->tabHeight - 1, r.width(), 1),
                     QColor(0xE0, 0xE8, 0xF0));
  } else if (look == TabStyleUnderline && !styleTab->statusText.isEmpty()) {
    painter.setPen(QColor(0x8E, 0x9A, 0xA9));
    painter.drawText(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 16,
                                                             r.top() + styleTab->tabHeight - 1)),
                     Qt::AlignRight | Qt::AlignVCenter, styleTab->statusText);
  }
  painter.end();
  QTabWidget::paintEvent(event);
}

QString getGlobalStylesheet() {
  QFile file(QStringLiteral(":/css/css/default.css"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}
