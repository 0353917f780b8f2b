#include "controlUI/underline_text_button_with_icon.h"

#include <QEvent>
#include <QHBoxLayout>

#include "qtessella/QSvgLabelSc.h"

QUnderlineTextButtonWithIcon::QUnderlineTextButtonWithIcon(const QString &path, int rows,
                                                           int columns, int row,
                                                           const QString &text,
                                                           QWidget *parent)
    : QPushButton(parent),
      spritePath(path),
      spriteRows(rows),
      spriteColumns(columns),
      spriteRow(row) {
  setFlat(true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setObjectName(QStringLiteral("UnderlineIconTextButton"));
  iconLabel = new QSvgLabelSc(this);
  iconLabel->setFixedSize(16, 16);
  iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  iconLabel->setSvg(spritePath, spriteRows, spriteColumns, spriteRow, 0);
  textLabel = new QLabel(text, this);
  textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(iconTextSpacing);
  layout->addWidget(iconLabel);
  layout->addWidget(textLabel);
  setStyleSheet(QStringLiteral(
      "QPushButton#UnderlineIconTextButton{border:none;background-color:transparent;}"));
  installEventFilter(this);
  updateVisualState();
}

void QUnderlineTextButtonWithIcon::setSpriteIcon(const QString &path, int rows, int columns,
                                                 int row) {
  spritePath = path;
  spriteRows = rows;
  spriteColumns = columns;
  spriteRow = row;
  iconLabel->setSvg(spritePath, spriteRows, spriteColumns, spriteRow, spriteStateCol());
}

void QUnderlineTextButtonWithIcon::setIconSize(const QSize &size) {
  iconLabel->setFixedSize(size);
}

void QUnderlineTextButtonWithIcon::setIconTextSpacing(int spacing) {
  iconTextSpacing = spacing;
  if (layout() != nullptr) layout()->setSpacing(spacing);
}

void QUnderlineTextButtonWithIcon::setTextFontSize(int pixelSize) {
  textFontSize = pixelSize;
  updateVisualState();
}

void QUnderlineTextButtonWithIcon::setTextColor(const QColor &normal, const QColor &hover,
                                                const QColor &pressed,
                                                const QColor &disabled) {
  normalColor = normal;
  hoverColor = hover;
  pressedColor = pressed;
  disabledColor = disabled;
  updateVisualState();
}

void QUnderlineTextButtonWithIcon::setLinkText(const QString &text) { textLabel->setText(text); }

int QUnderlineTextButtonWithIcon::spriteStateCol() const {
  if (testAttribute(Qt::WA_Disabled)) return 3;
  if (isDown()) return 2;
  if (testAttribute(Qt::WA_UnderMouse)) return 1;
  return 0;
}

QString QUnderlineTextButtonWithIcon::textColorForState() const {
  const QColor colours[] = {normalColor, hoverColor, pressedColor, disabledColor};
  return colorToStyleSheet(colours[spriteStateCol()]);
}

QString QUnderlineTextButtonWithIcon::colorToStyleSheet(const QColor &color) {
  if (color.alpha() > 254) return color.name();
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(static_cast<double>(color.alphaF()), 0, 'g', -1);
}

void QUnderlineTextButtonWithIcon::updateVisualState() {
  iconLabel->setSvg(spriteRow, spriteStateCol());
  textLabel->setStyleSheet(
      QStringLiteral("color:%1;font-size:%2px;text-decoration:underline;"
                     "background-color:transparent;")
          .arg(textColorForState())
          .arg(textFontSize));
}

bool QUnderlineTextButtonWithIcon::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::EnabledChange:
        updateVisualState();
        break;
      default:
        break;
    }
  }
  return QPushButton::eventFilter(watched, event);
}
