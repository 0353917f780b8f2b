#include "controlUI/widget_check_action_custom.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "config/lang_mgr.h"
#include "qtessella/CRenderEngine.h"

namespace {

const QColor kBackgrounds[] = {QColor(0, 0, 0, 0), QColor("#E8F2FE"), QColor("#E0EEFF"),
                               QColor("#E0EEFF")};
const QColor kHighlightText("#347BF6");
const QColor kDisabledText(46, 50, 61, 76);
const QColor kActionTexts[] = {QColor("#347BF6"), QColor("#266DE9"), QColor("#3176EF"),
                               QColor("#3176EF")};
const QColor kDisabledActionText(115, 129, 160, 76);
const QColor kRemark(46, 50, 61, 127);
const QColor kLinkTexts[] = {QColor(46, 50, 61, 178), QColor("#347BF6"), QColor("#1A6BF9"),
                             QColor("#1A6BF9")};

bool oddPrimaryScale() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  return static_cast<int>(std::lround(ratio * 100)) % 2 == 1;
}

QFont familyFont(int pixelSize, int weight) {
  QFont font(CLangMgr::getFontFamily());
  font.setPixelSize(pixelSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

QWidgetCheckActionCustom::QWidgetCheckActionCustom(QWidget *parent, QString, QString remarkText)
    : QWidget(parent), rowText(tr("自定义快捷键")), remark(std::move(remarkText)),
      oddScale(oddPrimaryScale()) {
  setFixedSize(184, 36);
  setMouseTracking(true);
  installEventFilter(this);
}

void QWidgetCheckActionCustom::setFlag(bool &flag, bool value) {
  flag = value;
  update();
}

void QWidgetCheckActionCustom::setText(const QString &text) {
  rowText = text;
  update();
}

void QWidgetCheckActionCustom::setChecked(bool checked) {
  checkedFlag = checked;
  if (checked) normalText = kHighlightText;
  update();
}

void QWidgetCheckActionCustom::setLeftSpacing(int spacing) {
  leftSpacing = spacing;
  update();
}

void QWidgetCheckActionCustom::setRightSpacing(int spacing) {
  rightSpacing = spacing;
  update();
}

void QWidgetCheckActionCustom::addLinkText(const QRect &rect, const QString &text) {
  linkRect = rect;
  linkText = text;
}

bool QWidgetCheckActionCustom::inLink(const QPoint &point) const {
  return !linkText.isEmpty() && linkRect.contains(point);
}

void QWidgetCheckActionCustom::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int w = width();
  const int h = height();
  const int r = rightSpacing;
  primary = QRect(QPoint(w - 1 - r - 48, 7), QPoint(w - r - 2, 22));

  const int state = std::clamp(pointerState, 0, 3);
  QColor background = enabledFlag ? kBackgrounds[state] : QColor(0, 0, 0, 0);
  QColor text = !enabledFlag ? kDisabledText : (state == 0 ? normalText : kHighlightText);
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRect(oddScale ? QRect(0, 1, w, h - 2) : QRect(0, 0, w, h));

  const int x = showSelectIcon ? leftSpacing + 20 : leftSpacing - 1;
  QRect used;
  QString shown = rowText;
  painter.setPen(text);
  painter.setFont(font());
  CRenderEngine::DrawText(painter, shown, QRect(QPoint(x, 7), QPoint(w - 1, h - 1)), used,
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, true);
  int right = used.right();

  if (showBeta) {
    const QRect badge(right + betaGap, 7, 32, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#347BF6"));
    painter.drawRoundedRect(badge, 2, 2);
    QFont betaFont;
    betaFont.setPixelSize(12);
    painter.setFont(betaFont);
    painter.setPen(QColor("#ffffff"));
    QRect betaUsed;
    CRenderEngine::DrawText(painter, betaText, badge, betaUsed, Qt::AlignCenter, false);
  }
  if (showHelpButton) {
    help = QRect(QPoint(right + 13, 7), QPoint(right + 28, 22));
    right += 28;
  } else {
    help = QRect();
  }
  if (showNew) {
    // Filled with whatever brush is set: none, or the Beta badge's blue.
    const QRect badge(QPoint(right + 4, 9), QPoint(right + 28, 21));
    painter.setFont(familyFont(7, 700));
    painter.setPen(QColor("#FF5D00"));
    painter.drawRoundedRect(badge, 4, 4);
    QString newText = QStringLiteral("NEW");
    QRect newUsed;
    CRenderEngine::DrawText(painter, newText, badge, newUsed, Qt::AlignCenter, false);
  }
  if (showRemark) {
    const QRect box(QPoint(w - 1 - r - 112, 9), QPoint(w - 1 - r - 7, 26));
    painter.setFont(familyFont(11, 400));
    painter.setPen(kRemark);
    QString shownRemark = remark;
    QRect remarkUsed;
    CRenderEngine::DrawText(painter, shownRemark, box, remarkUsed,
                            Qt::AlignRight | Qt::AlignVCenter, true);
  }
  if (showPrimary && pointerState != 0) {
    painter.setFont(familyFont(12, 400));
    painter.setPen(enabledFlag ? kActionTexts[state] : kDisabledActionText);
    QString action = tr("设为主屏");
    QRect actionUsed;
    CRenderEngine::DrawText(painter, action, primary, actionUsed, Qt::AlignCenter, false);
  }
  if (!linkText.isEmpty()) {
    QFont linkFont = familyFont(11, 400);
    linkFont.setUnderline(true);
    painter.setFont(linkFont);
    painter.setPen(kLinkTexts[std::clamp(linkStateValue, 0, 3)]);
    QString shownLink = linkText;
    QRect linkUsed;
    CRenderEngine::DrawText(painter, shownLink, linkRect, linkUsed, Qt::AlignCenter, false);
  }
  drawnTextRight = used.right();
}

bool QWidgetCheckActionCustom::eventFilter(QObject *watched, QEvent *event) {
  if (watched != this) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
      pointerState = 1;
      update();
      break;
    case QEvent::Leave:
      pointerState = 0;
      update();
      break;
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
      if (inLink(at)) {
        linkStateValue = 1;
        setCursor(Qt::PointingHandCursor);
      } else {
        linkStateValue = 0;
        unsetCursor();
      }
      update();
      break;
    }
    case QEvent::MouseButtonPress: {
      const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
      pointerState = 2;
      if (inLink(at)) linkStateValue = 2;
      update();
      if (!enabledFlag) return true;  // a disabled row never reaches the menu
      break;
    }
    case QEvent::MouseButtonRelease: {
      const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
      pointerState = 3;
      update();
      if (!enabledFlag) return true;
      if (inLink(at)) {
        linkStateValue = 3;
        update();
        emit signalLinkTextClicked();
        return true;
      }
      if (showPrimary && primary.contains(at)) {
        emit signalSetPrimaryClicked();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void QWidgetCheckActionCustom::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (oddScale && height() % 4 == 0) oddScale = false;
}
