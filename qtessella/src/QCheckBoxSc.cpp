#include "qtessella/QCheckBoxSc.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {
const char kBuiltInSprite[] = ":/Img/res/icon_checkbox_invert.svg";
constexpr int kBuiltInRows = 4;
constexpr int kBuiltInColumns = 6;
constexpr int kDefaultIconSize = 14;
constexpr int kDefaultMinimumHeight = 19;
const char *const kDefaultTextColours[5] = {"#606E80", "#606E80", "#606E80", "#998E9AA9",
                                            "#606E80"};
}  // namespace

QCheckBoxSc::QCheckBoxSc(QWidget *parent, IconType type) : QCheckBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setIcon(type);
  initParameter();
}

QCheckBoxSc::QCheckBoxSc(QWidget *parent, const QString &imagePath, int columns, int rows,
                         int checkedCol, int uncheckedCol)
    : QCheckBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setIcon(imagePath, rows, columns, checkedCol, uncheckedCol);
  initParameter();
}

// An unknown type keeps the columns the box has (the square box's at construction).
void QCheckBoxSc::setIcon(IconType type) {
  image.load(QString::fromLatin1(kBuiltInSprite), kBuiltInRows, kBuiltInColumns);
  if (type >= IconSquare && type <= IconRadio) {
    checkedColumn = 2 * type;
    uncheckedColumn = 2 * type + 1;
  }
}

void QCheckBoxSc::setIcon(const QString &imagePath, int rows, int columns, int checkedCol,
                          int uncheckedCol) {
  image.load(imagePath, rows, columns);
  checkedColumn = checkedCol;
  uncheckedColumn = uncheckedCol;
}

void QCheckBoxSc::setTextColor(const QColor *colors) {
  if (colors == nullptr) return;
  for (int i = 0; i < 5; ++i) textColors[i] = colors[i];
  if (isVisible()) update();
}

void QCheckBoxSc::setTextColor(const QColor &color) {
  for (QColor &entry : textColors) entry = color;
  if (isVisible()) update();
}

void QCheckBoxSc::setHtml(bool enable, int width) {
  htmlWidth = enable ? width : 0;
  textRect = QRect();
}

void QCheckBoxSc::showBackground(bool show) {
  backgroundVisible = show;
  update();
}

void QCheckBoxSc::addWidget(QWidget *widget, const QPoint &pos) {
  if (widget == nullptr) return;
  widget->setParent(this);
  widget->move(pos);
}

void QCheckBoxSc::initParameter() {
  setIconSize(QSize(kDefaultIconSize, kDefaultIconSize));
  setMinimumHeight(kDefaultMinimumHeight);
  rowHeight = kDefaultMinimumHeight;
  appliedMinimumHeight = kDefaultMinimumHeight;
  iconMargin = 0;
  iconOffsetY = 0;
  spacing = 5;
  textOpacity = 255;
  htmlWidth = 0;
  textRect = QRect();
  for (int i = 0; i < 5; ++i) textColors[i] = QColor(QString::fromLatin1(kDefaultTextColours[i]));
  if (isVisible()) update();
  mouseState = 0;
  backgroundVisible = false;
  clickMargins = QMargins();
  installEventFilter(this);
}

QSize QCheckBoxSc::sizeHint() const {
  const QSize base = QCheckBox::sizeHint();
  const QSize icon = iconSize();
  if (base.width() <= icon.width() + 1 && base.height() <= icon.height() + 1) {
    return QSize(icon.width() + 1, icon.height() + 1);
  }
  return QSize(qMax(base.width(), icon.width() + 1) + spacing,
               qMax(base.height(), icon.height() + 1));
}

QRect QCheckBoxSc::clickArea() const {
  if (!clickMargins.isNull()) return rect().marginsRemoved(clickMargins);
  if (textRect.isValid()) {
    QRect span = textRect;
    if (layoutDirection() == Qt::RightToLeft) {
      span.setRight(iconRect.right());
    } else {
      span.setLeft(iconRect.left());
    }
    return span;
  }
  return iconRect.adjusted(0, 0, 1, 1);
}

void QCheckBoxSc::setMouseState(int state) {
  if (state == mouseState) return;
  mouseState = state;
  update();
}

bool QCheckBoxSc::eventFilter(QObject *watched, QEvent *event) {
  if (watched != this) return QCheckBox::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouseState != 3 && mouse->button() == Qt::LeftButton &&
          clickArea().contains(mouse->position().toPoint())) {
        setMouseState(2);
      }
      break;
    }
    case QEvent::MouseMove: {
      auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouseState != 3) {
        if (clickArea().contains(mouse->position().toPoint())) {
          setMouseState(mouseState == 1 || mouseState == 2 ? mouseState : 1);
        } else {
          setMouseState(0);
        }
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto *mouse = static_cast<QMouseEvent *>(event);
      const QPoint position = mouse->position().toPoint();
      if (mouseState != 3 && mouse->button() == Qt::LeftButton &&
          clickArea().contains(position)) {
        setMouseState(1);
        // Outside the style's own button area the base class will not click: do it here.
        if (!hitButton(position)) {
          setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
          emit clicked(false);
        }
      }
      break;
    }
    case QEvent::Leave:
      if (mouseState != 0 && mouseState != 3) setMouseState(0);
      break;
    case QEvent::EnabledChange:
      if (!isEnabled()) {
        setMouseState(3);
      } else if (mouseState == 3) {
        setMouseState(0);
      }
      break;
    default:
      break;
  }
  return QCheckBox::eventFilter(watched, event);
}

void QCheckBoxSc::measureRichText(const QRect &textArea, const QRect &contents) {
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setHtml(text());
  document.setTextWidth(htmlWidth);
  document.documentLayout();  // lays the document out
  bool first = true;
  int left = 0, top = 0, right = -1, bottom = -1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout *layout = block.layout();
    if (layout == nullptr) continue;
    const QPointF blockOrigin = document.documentLayout()->blockBoundingRect(block).topLeft();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QRectF line = layout->lineAt(i).naturalTextRect().translated(blockOrigin);
      if (first) {
        left = static_cast<int>(line.x());
        top = static_cast<int>(line.y());
        first = false;
      }
      bottom = qMax(bottom, static_cast<int>(line.y() + line.height()));
      right = qMax(right, static_cast<int>(line.x() + line.width()));
    }
  }
  textRect = QRect(QPoint(left, top), QPoint(right, bottom));
  textRect.translate(textArea.left(),
                     contents.top() + (contents.height() - textRect.height()) / 2 + 1);
  update();
}

void QCheckBoxSc::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect r = contentsRect();
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  if (backgroundVisible) painter.fillRect(r, Qt::green);

  if (image.isValid()) {
    const QSize icon = iconSize();
    const int top = static_cast<int>((r.height() - icon.height()) / 2.0 + iconOffsetY);
    const int left = rightToLeft ? r.right() - iconMargin - icon.width() : r.left() + iconMargin;
    iconRect = QRect(left, top, icon.width(), icon.height());
    image.paint(&painter, mouseState, isChecked() ? checkedColumn : uncheckedColumn, iconRect);
  }

  QRect textArea = r;
  if (rightToLeft) {
    textArea.setRight(iconRect.isValid() ? iconRect.left() - spacing : r.right() - iconMargin);
  } else {
    textArea.setLeft(iconRect.isValid() ? iconRect.right() + spacing : r.left() + iconMargin);
  }

  if (htmlWidth == 0) {
    const QColor &colour = textColors[qBound(0, mouseState, 4)];
    if (!colour.isValid()) return;  // a colour never set draws no text
    painter.setOpacity(textOpacity / 255.0);
    painter.setPen(colour);
    painter.drawText(textArea,
                     (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                         Qt::TextWordWrap,
                     text());
    return;
  }

  painter.save();
  if (textRect.height() >= 1) {
    painter.translate(textRect.topLeft());
  } else {
    painter.translate(textArea.left(), r.top());
  }
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setHtml(text());
  document.setTextWidth(htmlWidth);
  document.drawContents(&painter, QRectF(0, 0, r.width(), r.height()));
  painter.restore();
  if (textRect.bottom() + 1 == textRect.top()) measureRichText(textArea, r);
}

// The row height is kept from construction or from a minimum height the caller set, never
// read back from the multiplied height this function itself set.
void QCheckBoxSc::updateSize() {
  const QStringList parts = text().split(QLatin1Char('\n'), Qt::KeepEmptyParts);
  const int available =
      qMax(0, maximumWidth() - iconSize().width() - spacing - iconMargin);
  int rows = 0;
  int lastWidth = 0;
  for (const QString &part : parts) {
    lastWidth = fontMetrics().horizontalAdvance(part);
    if (lastWidth == 0 || available == 0) {
      rows += 1;
    } else {
      rows += static_cast<int>(std::ceil(static_cast<double>(lastWidth) / available));
    }
  }
  if (minimumHeight() != appliedMinimumHeight) {
    rowHeight = minimumHeight() > 0 ? minimumHeight() : height();
  }
  const QRect r = contentsRect();
  textRect = r;
  textRect.setRight(r.left() + lastWidth + spacing + iconMargin + iconSize().width() - 1);
  appliedMinimumHeight = rowHeight * qMax(rows, 1);
  setMinimumHeight(appliedMinimumHeight);
}

void QCheckBoxSc::resizeEvent(QResizeEvent *event) {
  updateSize();
  // Rich text is measured again at its next paint: its place depends on the new size.
  if (htmlWidth > 0) textRect = QRect();
  QCheckBox::resizeEvent(event);
}
