#include "controlUI/widget_check_record_action_custom.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "controlUI/helper_tool_tips2.h"
#include "qtessella/CRenderEngine.h"

namespace {

bool oddPrimaryScale() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  return static_cast<int>(std::lround(ratio * 100)) % 2 == 1;
}

}  // namespace

QWidgetCheckRecordActionCustom::QWidgetCheckRecordActionCustom(QWidget *parent,
                                                               QString helpText, QString second)
    : QWidget(parent),
      text(tr("自定义快捷键")),
      subText(std::move(second)),
      checkImage(QStringLiteral(":/Img/res/icon_menu_checked_12x12.svg"), 1, 1),
      oddScale(oddPrimaryScale()) {
  setFixedSize(184, 36);
  setMouseTracking(true);
  installEventFilter(this);
  if (!helpText.isEmpty()) {
    bubble = new CHelperToolTips2(QStringLiteral(":/Img/res/image_setting_help_tooltip_bk_240x84@2x.png"),
                                  helpText, this, QString());
    connect(bubble, &CHelperToolTips2::signalHide, this,
            [this] { emit signalMenuCloseEnabled(false); });
  }
}

void QWidgetCheckRecordActionCustom::setText(const QString &value) {
  text = value;
  update();
}

void QWidgetCheckRecordActionCustom::setText1(const QString &value) {
  subText = value;
  update();
}

void QWidgetCheckRecordActionCustom::setText1Wrap(bool wrap) {
  subTextWraps = wrap;
  update();
}

void QWidgetCheckRecordActionCustom::setShowChecked(bool show) {
  showCheck = show;
  update();
}

void QWidgetCheckRecordActionCustom::setShowHelpBtn(bool show) {
  showHelp = show;
  update();
}

void QWidgetCheckRecordActionCustom::setEnabled(bool enabled) {
  enabledFlag = enabled;
  update();
}

void QWidgetCheckRecordActionCustom::setChecked(bool checked) {
  checkedFlag = checked;
  if (checked) textColour = highlightedText;  // unchecking keeps the colour
  update();
}

void QWidgetCheckRecordActionCustom::setLeftSpacing(int spacing) {
  leftSpacing = spacing;
  update();
}

void QWidgetCheckRecordActionCustom::setRightSpacing(int spacing) {
  rightSpacing = spacing;
  update();
}

void QWidgetCheckRecordActionCustom::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor background(0, 0, 0, 0);
  QColor pen = textColour;
  if (!enabledFlag) {
    pen = disabledText;
  } else if (pointer == 1) {
    background = hoverBackground;
    pen = highlightedText;
  } else if (pointer >= 2) {
    background = pressedBackground;
    pen = highlightedText;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRoundedRect(oddScale ? QRect(1, 0, width() - 2, height()) : rect(), 4, 4);

  int textLeft = leftSpacing - 1;
  if (showCheck) {
    const QRect cell(leftSpacing - 1, 6, 12, 12);
    if (checkedFlag) checkImage.paint(&painter, 0, 0, cell, QRect(0, 0, -1, -1));
    textLeft = leftSpacing + 18;
  }
  const QRect textRect(QPoint(textLeft, 4), QPoint(width() - 1, height() - 1));
  painter.setPen(pen);
  painter.setFont(font());
  QString shown = text;
  CRenderEngine::DrawText(painter, shown, textRect, drawnText, Qt::AlignLeft | Qt::AlignTop,
                          true);
  hotSpot = showHelp ? QRect(QPoint(drawnText.right() + 13, 7), QPoint(drawnText.right() + 28, 22))
                     : QRect();
  drawnSubText = QRect();
  if (!subText.isEmpty()) {
    QFont small;
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(QColor("#7882A0"));
    const QRect subRect = textRect.translated(0, 19);
    if (subTextWraps) {
      painter.drawText(subRect, Qt::AlignLeft | Qt::TextWordWrap, subText, &drawnSubText);
    } else {
      QString shownSub = subText;
      CRenderEngine::DrawText(painter, shownSub, subRect, drawnSubText, Qt::AlignLeft, true);
    }
  }
}

bool QWidgetCheckRecordActionCustom::eventFilter(QObject *watched, QEvent *event) {
  if (watched != this) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      pointer = 2;
      if (!enabledFlag) return true;
      break;
    case QEvent::MouseButtonRelease:
      pointer = 3;
      update();
      if (!enabledFlag) return true;
      break;
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
      if (hotSpot.contains(at) && bubble != nullptr && bubble->isHidden()) {
        emit signalMenuCloseEnabled(true);
        bubble->move(mapToGlobal(QPoint(hotSpot.left() - 19, hotSpot.bottom() + 5)));
        bubble->show();
      } else if (!hotSpot.contains(at) && bubble != nullptr && bubble->isVisible()) {
        bubble->hide();
      }
      break;
    }
    case QEvent::Enter:
      pointer = 1;
      update();
      break;
    case QEvent::Leave:
      pointer = 0;
      if (bubble != nullptr && bubble->isVisible()) bubble->hide();
      update();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void QWidgetCheckRecordActionCustom::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (oddScale && height() % 4 == 0) oddScale = false;
}
