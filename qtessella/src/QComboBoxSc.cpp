#include "qtessella/QComboBoxSc.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>

#include "qtessella/CRenderEngine.h"
#include "qtessella/QComboBoxScPopupMenu.h"
#include "qtessella/QLineEditSc.h"

namespace {
const char *const kEditable = "EDITABLE";
const QString kArrowSprite = QStringLiteral(":/Img/res/icon_headerview_arow_12x12.svg");
}  // namespace

QComboBoxSc::QComboBoxSc(QWidget *parent) : QComboBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  styleSc = new QComboBoxStyleSc;
  QWidget::setStyle(styleSc);
  lineEditSc = new QLineEditSc(this);
  lineEditSc->setObjectName(QStringLiteral("COMB_EDIT"));
  lineEditSc->setStyleSheet(
      QStringLiteral("QLineEdit#COMB_EDIT{ background: #ffffff; border:none; }"));
  lineEditSc->setProperty(kEditable, false);
  lineEditSc->setFocusPolicy(Qt::ClickFocus);
  lineEditSc->hide();
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(this, &QComboBox::currentIndexChanged, this, &QComboBoxSc::slot_text_changed);
  connect(this, &QComboBoxSc::signal_popup, this, &QComboBoxSc::slot_popup_dropdown);
  connect(lineEditSc, &QLineEdit::textEdited, this, &QComboBoxSc::slot_text_edited);
}

QComboBoxSc::~QComboBoxSc() {
  releasePopup();
  QWidget::setStyle(nullptr);
  styleSc->deleteLater();
}

void QComboBoxSc::releasePopup() {
  if (popupMenu == nullptr) return;
  popupMenu->close();
  popupMenu->deleteLater();
  popupMenu = nullptr;
}

bool QComboBoxSc::isEditableMode() const { return lineEditSc->property(kEditable).toBool(); }

void QComboBoxSc::setEditable(bool editable) {
  QComboBox::setEditable(false);
  lineEditSc->setProperty(kEditable, editable);
  checkForEditable();
}

QLineEdit *QComboBoxSc::lineEdit() const {
  return isEditableMode() ? lineEditSc : QComboBox::lineEdit();
}

void QComboBoxSc::makeFirstCurrent() {
  if (currentIndex() < 0 && count() > 0) setCurrentIndex(0);
}

void QComboBoxSc::addItem(const QString &text, const QVariant &userData) {
  QComboBox::insertItem(count(), text, userData);
  makeFirstCurrent();
  emit signal_count_changed();
}

void QComboBoxSc::addItem(const QIcon &icon, const QString &text, const QVariant &userData) {
  QComboBox::insertItem(count(), icon, text, userData);
  makeFirstCurrent();
  emit signal_count_changed();
}

void QComboBoxSc::addItems(const QStringList &texts) {
  QComboBox::insertItems(count(), texts);
  makeFirstCurrent();
  emit signal_count_changed();
}

void QComboBoxSc::insertItem(int index, const QString &text, const QVariant &userData) {
  QComboBox::insertItem(index, text, userData);
  emit signal_count_changed();
}

void QComboBoxSc::insertItem(int index, const QIcon &icon, const QString &text,
                             const QVariant &userData) {
  QComboBox::insertItem(index, icon, text, userData);
  emit signal_count_changed();
}

void QComboBoxSc::insertItems(int index, const QStringList &texts) {
  QComboBox::insertItems(index, texts);
  emit signal_count_changed();
}

void QComboBoxSc::removeItem(int index) {
  QComboBox::removeItem(index);
  emit signal_count_changed();
}

QString QComboBoxSc::currentText() const {
  if (isEditableMode()) {
    const QString typed = lineEditSc->text();
    if (!typed.isEmpty()) return typed;
  }
  return QComboBox::currentText();
}

QString QComboBoxSc::itemText(int index) const {
  if (index == currentIndex()) return currentText();
  return QComboBox::itemText(index);
}

void QComboBoxSc::setCurrentText(const QString &text) {
  QComboBox::setCurrentText(text);
  if (isEditableMode()) {
    lineEditSc->setText(text);
    return;
  }
  const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) setCurrentIndex(index);
}

void QComboBoxSc::setPlaceholderText(const QString &text) {
  QComboBox::setPlaceholderText(text);
  lineEditSc->setPlaceholderText(text);
}

void QComboBoxSc::setHoldPlaceholderText(const QString &text) {
  styleSc->setHoldPlaceholderText(text);
}

void QComboBoxSc::setBackgroundColor(const QColor &color) {
  styleSc->setBackgroundColor(color);
  update();
}

void QComboBoxSc::setTextColor(const QColor &normal, const QColor &disabled) {
  styleSc->setTextColor(normal, disabled);
  update();
}

void QComboBoxSc::setBorderVisble(bool visible) {
  styleSc->setBorderVisble(visible);
  update();
}

void QComboBoxSc::setComboboxIconVisble(bool visible) {
  styleSc->setComboboxIconVisble(visible);
  update();
}

void QComboBoxSc::setRightArow(AROW_STYLE_TYPE type, const QString &path, int rows, int columns,
                               int row, int column) {
  styleSc->setRightArow(type, path, rows, columns, row, column);
  update();
}

void QComboBoxSc::setListItemHeight(int height) { listItemHeight = height; }
void QComboBoxSc::setMaxListHeight(int height) { maxListHeight = height; }

void QComboBoxSc::setRadius(int xRadius, int yRadius) {
  popupRadius[0] = xRadius;
  popupRadius[1] = yRadius;
}

void QComboBoxSc::setPrivateList(QComboBoxScPopupList *list) { privateList = list; }

void QComboBoxSc::closePopupList() { releasePopup(); }

void QComboBoxSc::mousePressEvent(QMouseEvent *event) {
  // The base class would open the platform list from the press.
  if (event->button() == Qt::LeftButton) return;
  QComboBox::mousePressEvent(event);
}

void QComboBoxSc::mouseReleaseEvent(QMouseEvent *event) {
  QComboBox::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && count() > 0) emit signal_popup();
}

void QComboBoxSc::enterEvent(QEnterEvent *event) {
  QComboBox::enterEvent(event);
  styleSc->setHover(true);
  update();
}

void QComboBoxSc::leaveEvent(QEvent *event) {
  QComboBox::leaveEvent(event);
  styleSc->setHover(false);
  if (!styleSc->getListPopup()) update();
}

void QComboBoxSc::resizeEvent(QResizeEvent *event) {
  QComboBox::resizeEvent(event);
  checkForEditable();
}

void QComboBoxSc::closeEvent(QCloseEvent *event) {
  releasePopup();
  QComboBox::closeEvent(event);
}

void QComboBoxSc::showEvent(QShowEvent *event) {
  QComboBox::showEvent(event);
  checkForEditable();
}

void QComboBoxSc::slot_popup_dropdown() {
  const int rows = count();
  const int current = currentIndex();
  if (popupMenu == nullptr) {
    popupMenu = new QComboBoxScPopupMenu(nullptr, privateList);
    popupMenu->setRadius(popupRadius[0], popupRadius[1]);
  }
  popupMenu->setCombobox(this);
  popupMenu->clean();
  popupMenu->setFixedWidth(width() + 61);
  popupMenu->setMaximumHeight(maxListHeight + 60);
  popupMenu->setCurrentRow(current);
  popupMenu->setItemHeight(listItemHeight);
  for (int row = 0; row < rows; ++row) {
    popupMenu->addItem(QComboBox::itemText(row), itemIcon(row));
  }
  styleSc->setListPopup(true);
  update();
  popupMenu->move(mapToGlobal(QPoint(-30, contentsRect().height() - 26)));
  const QPointer<QComboBoxScPopupMenu> popup = popupMenu;
  const int chosen = popupMenu->exec();
  lineEditSc->clearFocus();
  styleSc->setHover(false);
  styleSc->setListPopup(false);
  update();
  if (chosen >= 0 && chosen < rows) {
    emit activated(chosen);
    setCurrentIndex(chosen);
    if (popup) lineEditSc->setText(popup->itemText(chosen));
  }
}

void QComboBoxSc::checkForEditable() {
  if (!isEditableMode()) {
    lineEditSc->hide();
    return;
  }
  const QRect area = contentsRect();
  const bool withIcon = !itemIcon(currentIndex()).isNull() && styleSc->getComboboxIconVisble();
  const int indent = withIcon ? 27 : 8;
  lineEditSc->move(area.left() + indent, area.top() + 2);
  lineEditSc->setFixedSize(area.width() - indent - 30, area.height() - 4);
  lineEditSc->setText(currentText());
  lineEditSc->show();
}

void QComboBoxSc::slot_text_changed(int row) {
  const QString text = row >= 0 ? itemText(row) : QString();
  lineEditSc->setProperty("TEXT", text);
  checkForEditable();
  lineEditSc->setText(text);
}

void QComboBoxSc::slot_text_edited(const QString &) {}

QComboBoxStyleSc::QComboBoxStyleSc() { resetArrows(); }

void QComboBoxStyleSc::resetArrows() {
  arrowImages[QComboBoxSc::AROW_NORMAL].load(kArrowSprite, 2, 1);
  arrowImages[QComboBoxSc::AROW_POPUP].load(kArrowSprite, 2, 1);
  arrowImages[QComboBoxSc::AROW_CUSTOM].clean();
  arrowCells[QComboBoxSc::AROW_NORMAL] = QPoint(1, 0);
  arrowCells[QComboBoxSc::AROW_POPUP] = QPoint(0, 0);
  arrowCells[QComboBoxSc::AROW_CUSTOM] = QPoint(-1, -1);
}

void QComboBoxStyleSc::setTextColor(const QColor &normal, const QColor &disabled) {
  textColor = normal;
  disabledTextColor = disabled;
}

void QComboBoxStyleSc::setRightArow(QComboBoxSc::AROW_STYLE_TYPE type, const QString &path,
                                    int rows, int columns, int row, int column) {
  if (path.isEmpty()) {
    resetArrows();
    return;
  }
  if (type < QComboBoxSc::AROW_NORMAL || type > QComboBoxSc::AROW_CUSTOM) return;
  arrowImages[type].load(path, rows, columns);
  arrowCells[type] = QPoint(row, column);
}

void QComboBoxStyleSc::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const {
  if (element == PE_PanelLineEdit) return;
  QCommonStyle::drawPrimitive(element, option, painter, widget);
}

void QComboBoxStyleSc::drawControl(ControlElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
  if (element == CE_ItemViewItem || element == CE_ShapedFrame) return;
  const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
  if (element != CE_ComboBoxLabel || combo == nullptr) {
    QCommonStyle::drawControl(element, option, painter, widget);
    return;
  }
  painter->save();
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QRect textRect = option->rect.adjusted(12, 0, -27, 0);
  if (iconVisible && !combo->currentIcon.isNull()) {
    const int top = option->rect.top() + (option->rect.height() - 16) / 2;
    painter->drawPixmap(option->rect.left() + 8, top, combo->currentIcon.pixmap(16, 16));
    textRect.setLeft(option->rect.left() + 31);
  }
  painter->setPen(option->state.testFlag(State_Enabled) ? textColor : disabledTextColor);
  if (!holdPlaceholderText.isEmpty()) {
    QRect bounds;
    QString prefix = holdPlaceholderText;
    CRenderEngine::DrawText(*painter, prefix, textRect, bounds, Qt::AlignLeft | Qt::AlignVCenter,
                            false);
    textRect.setLeft(bounds.right() + 1 + 5);
  }
  QRect bounds;
  QString text = combo->currentText;
  CRenderEngine::DrawText(*painter, text, textRect, bounds, Qt::AlignLeft | Qt::AlignVCenter,
                          true);
  painter->restore();
}

void QComboBoxStyleSc::drawComplexControl(ComplexControl control,
                                          const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const {
  if (control != CC_ComboBox) {
    QCommonStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  painter->save();
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QRect area = option->rect;
  QPainterPath field;
  field.addRoundedRect(QRectF(area), 2, 2);
  painter->fillPath(field, backgroundColor);
  const bool enabled = widget != nullptr ? widget->isEnabled()
                                         : option->state.testFlag(State_Enabled);
  if (borderVisible) {
    const QColor frame = enabled && hover ? QColor(0x27, 0x85, 0xFF) : QColor(0xCF, 0xD5, 0xDC);
    CRenderEngine::DrawRect(painter, area, frame, 2);
  }
  const QRect arrowBox(area.right() - 22, area.top() + (area.height() - 14) / 2, 14, 14);
  int type = QComboBoxSc::AROW_NORMAL;
  if (listPopup) {
    type = QComboBoxSc::AROW_POPUP;
  } else if (arrowCells[QComboBoxSc::AROW_CUSTOM] != QPoint(-1, -1)) {
    type = QComboBoxSc::AROW_CUSTOM;
  }
  arrowImages[type].paint(painter, arrowCells[type].x(), arrowCells[type].y(), arrowBox);
  if (!enabled && backgroundColor == QColor(0xFF, 0xFF, 0xFF)) {
    painter->fillRect(arrowBox, QColor::fromRgba(0xAAFFFFFF));
  }
  painter->restore();
}

QSize QComboBoxStyleSc::sizeFromContents(ContentsType type, const QStyleOption *option,
                                         const QSize &size, const QWidget *widget) const {
  return QCommonStyle::sizeFromContents(type, option, size, widget);
}
