#include "controlUI/nav_login_button.h"

#include "controlUI/button_pattern.h"
#include "qtessella/CRenderEngine.h"

using Style = QNavLoginButton::QImageButtonStyle;

Style::QImageButtonStyle(const QString &path, int rowCount, int columnCount, int column)
    : columnIndex(column), rows(rowCount), columns(columnCount) {
  image.load(path, rowCount, columnCount);
}

void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *button, const QStyleOption *option,
                        const QWidget *) const {
  const QRect r = option->rect;
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect iconRect(QPoint(r.left(), r.top()), QPoint(r.left() + 19, r.top() + 19));
  const QRect textRect(QPoint(r.left() + 19 + spacing, r.top() + 2),
                       QPoint(r.left() + 74, r.top() + 17));
  static const char *const kLabels[] = {"#7882A0", "#1277FF", "#106BE6", "#C3C8D5", "#1277FF"};
  const bool known = status >= StatusNormal && status <= StatusFocus;
  const int row = !known ? 0 : (status == StatusFocus ? 1 : static_cast<int>(status));
  const QColor label(known ? kLabels[status] : "#292A2D");
  image.paint(painter, 0, columnIndex, iconRect);
  if (mask.isValid()) mask.paint(painter, row, columnIndex, iconRect);
  QFont font = painter->font();
  font.setPixelSize(12);
  painter->setFont(font);
  painter->setPen(label);
  QString caption = button != nullptr ? button->text : QString();
  QRect used;
  CRenderEngine::DrawText(*painter, caption, textRect, used, Qt::AlignLeft | Qt::AlignVCenter,
                          false);
}

QNavLoginButton::QNavLoginButton(QWidget *parent, QString imagePath, int rows, int columns,
                                 int column)
    : QPushButton(parent), style(new QImageButtonStyle(imagePath, rows, columns, column)) {
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  installEventFilter(this);
}

QNavLoginButton::~QNavLoginButton() { controlui::releaseStyle(this, style); }

void QNavLoginButton::setMask(QString imagePath, int rows, int columns) {
  style->mask.load(imagePath, rows, columns);
  update();
}

bool QNavLoginButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}
