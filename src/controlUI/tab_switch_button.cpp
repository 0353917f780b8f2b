#include "controlUI/tab_switch_button.h"

#include <QIcon>

#include "common/text_formatting.h"
#include "controlUI/button_pattern.h"
#include "controlUI/left_nav_button.h"
#include "qtessella/CRenderEngine.h"

using Style = QTabSWitchButton::QTabSWitchButtonStyle;

Style::QTabSWitchButtonStyle(const QString &path, int rows, int columns, int column)
    : columnIndex(column),
      checkedBackground(QIcon(QStringLiteral(":Img/res/bk_tab_switch_btn_108x40@2x.png"))
                            .pixmap(QSize(108, 40), QIcon::Normal, QIcon::Off)) {
  image.load(path, rows, columns);
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *widget) const {
  const QRect r = option->rect;
  const auto *pushButton = qobject_cast<const QPushButton *>(widget);
  const bool checked = pushButton != nullptr && pushButton->isChecked();
  int row = 0;
  QColor label("#7381A0");
  if (checked) {
    row = 2, label = QColor("#FFFFFF");
  } else if (status == StatusNormal) {
    label = QColor("#7882A0");
  } else if (status == StatusHover || status == StatusPressed || status == StatusFocus) {
    row = 1, label = QColor("#212429");
  } else if (status == StatusDisabled) {
    row = 3, label = QColor("#C3C8D5");
  }
  painter->setRenderHint(QPainter::Antialiasing);
  if (checked) painter->drawPixmap(r, checkedBackground);
  QFont font = widget != nullptr ? widget->font() : painter->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Bold);
  painter->setFont(font);
  QString caption = button != nullptr ? button->text : QString();
  const int textWidth = getTextWidth(font, caption);
  const int x = r.left() + ((r.right() - r.left()) - textWidth - iconSize.width() - 5) / 2;
  const QRect iconRect(x, r.top() + 10, iconSize.width(), iconSize.height());
  if (image.isValid()) image.paint(painter, row, columnIndex, iconRect);
  const QRect textRect(QPoint(x + iconSize.width() - 1 + 6, r.top() + 4),
                       QPoint(r.right() - r.left(), r.bottom() - 8));
  painter->setPen(label);
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect, used, Qt::AlignLeft | Qt::AlignVCenter,
                          false);
}

QTabSWitchButton::QTabSWitchButton(QWidget *parent, QString imagePath, int rows, int columns,
                                   int column)
    : QPushButton(parent) {
  setCheckable(true);
  style = new QTabSWitchButtonStyle(imagePath, rows, columns, column);
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  releaseOnDeactivation(this);
}

QTabSWitchButton::~QTabSWitchButton() { controlui::releaseStyle(this, style); }

void QTabSWitchButton::setIconSize(QSize size) { style->iconSize = size; }

void QTabSWitchButton::setBkImage(QString imagePath, int width, int height) {
  style->checkedBackground =
      QIcon(imagePath).pixmap(QSize(width, height), QIcon::Normal, QIcon::Off);
  update();
}
