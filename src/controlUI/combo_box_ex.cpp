#include "controlUI/combo_box_ex.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>

QComboBoxStyleEx::QComboBoxStyleEx(QStyle *style) : QProxyStyle(style) {}
QComboBoxStyleEx::QComboBoxStyleEx(const QString &key) : QProxyStyle(key) {}

int QComboBoxStyleEx::styleHint(StyleHint hint, const QStyleOption *option,
                                const QWidget *widget, QStyleHintReturn *returnData) const {
  switch (hint) {
    case SH_ComboBox_ListMouseTracking:
    case SH_ComboBox_Popup:
    case SH_Widget_Animation_Duration:
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QRect QComboBoxStyleEx::subControlRect(ComplexControl control,
                                       const QStyleOptionComplex *option,
                                       SubControl subControl, const QWidget *widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
  const auto *box = qobject_cast<const QComboBoxEx *>(widget);
  if (control == CC_ComboBox && subControl == SC_ComboBoxListBoxPopup && box != nullptr) {
    const int margin = box->getShadowSize();
    rect.setLeft(rect.left() - margin);
    rect.setWidth(rect.width() + margin);  // the left edge moved already: one more margin
  }
  return rect;
}

void QComboBoxStyleEx::drawItemText(QPainter *painter, const QRect &rect, int flags,
                                    const QPalette &palette, bool enabled, const QString &text,
                                    QPalette::ColorRole textRole) const {
  const Qt::TextElideMode mode =
      painter->layoutDirection() == Qt::RightToLeft ? Qt::ElideLeft : Qt::ElideRight;
  const QString shown = painter->fontMetrics().elidedText(text, mode, rect.width());
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
}

QComboBoxEx::QComboBoxEx(QWidget *parent)
    : QComboBox(parent), shadow(new QGraphicsDropShadowEffect()) {
  style = new QComboBoxStyleEx();
  style->setParent(this);
  setStyle(style);
  shadow->setOffset(0, 0);
  setView(new QListView());
  QWidget *container = view()->parentWidget();
  if (container != nullptr) {
    container->setWindowFlags(container->windowFlags() | Qt::FramelessWindowHint |
                              Qt::NoDropShadowWindowHint);
    container->setAttribute(Qt::WA_TranslucentBackground);
  }
}

QComboBoxEx::~QComboBoxEx() {
  destroying = true;
  hidePopup();
  setUpdatesEnabled(false);
  if (view() != nullptr) view()->setUpdatesEnabled(false);
  if (view() == nullptr || view()->graphicsEffect() != shadow) delete shadow;
}

void QComboBoxEx::setShadowSize(int size) {
  if (size != shadowSize) shadowSize = size;
}

void QComboBoxEx::setShadowColor(const QColor &color) {
  if (color != shadowColor) shadowColor = color;
}

void QComboBoxEx::setArrowIcon(const QString &path, int rows, int columns, int useRow,
                               int useColumn) {
  arrowIcon.load(path, rows, columns);
  arrowIcon.setUsePoint(useRow, useColumn);
}

bool QComboBoxEx::event(QEvent *e) {
  if (e == nullptr || destroying) return false;
  const bool result = QComboBox::event(e);
  if (e->type() == QEvent::Polish) polish();
  return result;
}

void QComboBoxEx::polish() {
  if (destroying || shadow == nullptr) return;
  if (!arrowIcon.isValid()) {
    arrowIcon.load(QStringLiteral(":/Img/res/dropDown_arrow.svg"), 4, 2);
    arrowIcon.setUsePoint(0, 0);
  }
  shadow->setBlurRadius(shadowSize);
  shadow->setColor(shadowColor);
  if (view() != nullptr && view()->graphicsEffect() != shadow) view()->setGraphicsEffect(shadow);
}

void QComboBoxEx::showPopup() {
  if (destroying) return;
  QComboBox::showPopup();
  QWidget *container = view() != nullptr ? view()->parentWidget() : nullptr;
  if (container == nullptr) return;
  const int excess = container->width() - 2 * shadowSize - width();
  if (excess > 0) container->move(container->x() - excess / 2, container->y());
}

void QComboBoxEx::paintEvent(QPaintEvent *event) {
  if (!arrowIcon.isValid()) {
    QComboBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect arrow =
      QWidget::style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                       this);
  painter.setClipRegion(QRegion(rect()).subtracted(arrow));
  QWidget::style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    option.palette.setBrush(QPalette::ButtonText, palette().brush(QPalette::PlaceholderText));
    option.currentText = placeholderText();
  }
  QWidget::style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
  int row = arrowIcon.useX();
  if (!isEnabled()) {
    row += 3;
  } else if (option.state & QStyle::State_MouseOver) {
    row += 1;
  }
  int column = arrowIcon.useY();
  if ((option.state & QStyle::State_On) && column + 1 < arrowIcon.column()) column += 1;
  painter.setClipping(false);
  arrowIcon.paint(&painter, row, column, arrow);
}
