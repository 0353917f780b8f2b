#include "controlUI/helper_push_button.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

#include "controlUI/button_pattern.h"
#include "controlUI/helper_tool_tips.h"

namespace {
const QString kDefaultPicture = QStringLiteral(":/Img/res/btn_help_14x14.svg");
constexpr int kSide = 14;
}  // namespace

QHelperPushButton::QImageButtonStyle::QImageButtonStyle(const QString &path, int rowCount,
                                                        int columnCount, int columnIndex)
    : image(path, rowCount, columnCount),
      column(columnIndex),
      rows(rowCount),
      columns(columnCount) {}

int QHelperPushButton::QImageButtonStyle::rowFor(int status) const {
  // Normal, under the mouse, pressed, disabled; a focused button looks hovered.
  constexpr int kRowOfStatus[] = {0, 1, 2, 3, 1};
  const int row = status >= 0 && status < 5 ? kRowOfStatus[status] : 0;
  return std::min(row, std::max(image.row() - 1, 0));
}

void QHelperPushButton::QImageButtonStyle::paintButton(QPainter *painter,
                                                       const QButtonStatus &status,
                                                       const QStyleOptionButton *button,
                                                       const QStyleOption *,
                                                       const QWidget *) const {
  const int row = rowFor(static_cast<int>(status));
  image.paint(painter, row, column, button->rect, QRect(0, 0, -1, -1));
  if (mask.isValid()) {
    const int maskRow = std::min(row, std::max(mask.row() - 1, 0));
    mask.paint(painter, maskRow, column, button->rect, QRect(0, 0, -1, -1));
  }
}

QHelperPushButton::QHelperPushButton(QWidget *parent, QString tipText, QString imagePath, int rows,
                                     int columns, int column)
    : QPushButton(parent) {
  setFixedSize(kSide, kSide);
  setObjectName(QStringLiteral("QHelperPushButton"));
  if (imagePath.isEmpty()) {
    buttonStyle = new QImageButtonStyle(kDefaultPicture, 4, 1, column);
  } else {
    buttonStyle = new QImageButtonStyle(imagePath, rows, columns, column);
  }
  setStyle(buttonStyle);
  setUp();
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  if (!tipText.isEmpty()) {
    tip = new QHelperToolTips(this, tipText);
    tip->installEventFilter(this);
  }
}

QHelperPushButton::QHelperPushButton(QWidget *parent, QDialog *dialog)
    : QPushButton(parent), customDialog(dialog) {
  setFixedSize(kSide, kSide);
  buttonStyle = new QImageButtonStyle(kDefaultPicture, 4, 1, 0);
  setStyle(buttonStyle);
  setUp();
  if (customDialog != nullptr) customDialog->installEventFilter(this);
}

QHelperPushButton::~QHelperPushButton() { controlui::releaseStyle(this, buttonStyle); }

void QHelperPushButton::setUp() {
  setAttribute(Qt::WA_MouseTracking);
  setFocusPolicy(Qt::NoFocus);
  installEventFilter(this);
}

void QHelperPushButton::setToolTipText(const QString &text) {
  if (tip == nullptr) {
    tip = new QHelperToolTips(this, text);
    tip->installEventFilter(this);
    return;
  }
  tip->setToolTipText(text);
}

QString QHelperPushButton::toolTipText() const {
  return tip != nullptr ? tip->toolTipText() : QString();
}

bool QHelperPushButton::toolTipIsVisible() const { return tip != nullptr && tip->isVisible(); }

void QHelperPushButton::setWidth(int width, int labelWidth) {
  if (tip != nullptr) tip->setWidth(width, labelWidth);
}

void QHelperPushButton::setImage(const QString &path, int rows, int columns, int column) {
  buttonStyle->image.load(path, rows, columns);
  buttonStyle->rows = rows;
  buttonStyle->columns = columns;
  buttonStyle->column = column;
  update();
}

void QHelperPushButton::setMask(const QString &path, int rows, int columns) {
  buttonStyle->mask.load(path, rows, columns);
  update();
}

bool QHelperPushButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        update();
        break;
      case QEvent::Leave:
        update();
        if (tip != nullptr) tip->hide();
        if (customDialog != nullptr) customDialog->hide();
        break;
      case QEvent::Enter: {
        update();
        const QPoint at = mapToGlobal(QPoint(leftSpace, height() + topSpace));
        if (tip != nullptr) {
          tip->move(at);
          tip->show();
        } else if (customDialog != nullptr) {
          customDialog->move(at);
          customDialog->show();
        }
        emit sig_enter();
        break;
      }
      default:
        break;
    }
  } else if (tip != nullptr && watched == tip && event->type() == QEvent::Enter) {
    tip->hide();
  } else if (customDialog != nullptr && watched == customDialog && event->type() == QEvent::Leave) {
    customDialog->hide();
  }
  return QPushButton::eventFilter(watched, event);
}

void QHelperPushButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}
