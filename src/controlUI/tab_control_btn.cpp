#include "controlUI/tab_control_btn.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>

#include "qtessella/QSvgLabelSc.h"

namespace {

struct TabCaption {
  const char *text;
  int width;
};

// Caption and text-rectangle width per connection mode.
constexpr TabCaption kCaptions[] = {
    {QT_TRANSLATE_NOOP("QTabControlBtn", "iOS无线连接"), 80},
    {QT_TRANSLATE_NOOP("QTabControlBtn", "无线连接"), 56},
    {QT_TRANSLATE_NOOP("QTabControlBtn", "有线连接"), 56},
    {QT_TRANSLATE_NOOP("QTabControlBtn", "DLNA投屏"), 68},
    {QT_TRANSLATE_NOOP("QTabControlBtn", "屏幕共享"), 56},
    {QT_TRANSLATE_NOOP("QTabControlBtn", "投电视"), 42},
};

}  // namespace

QTabControlBtn::QTabControlBtn(BtnType tabType, QWidget *parent)
    : controlui::QBaseButton(parent),
      type(tabType),
      image(QStringLiteral(":/Img/res/tabControl_icon.svg"), 3, 6) {
  shadowEffect = new QGraphicsDropShadowEffect(this);
  shadowEffect->setBlurRadius(6);
  shadowEffect->setOffset(0, 4);
  QColor glow("#1277FF");
  glow.setAlpha(51);
  shadowEffect->setColor(glow);
  shadowEffect->setEnabled(false);
  setGraphicsEffect(shadowEffect);
  badge = new QSvgLabelSc(parent, QSize(16, 16), QStringLiteral(":/Img/res/flag.svg"), 1, 1, 0, 0);
  badge->hide();
}

QTabControlBtn::~QTabControlBtn() { delete badge.data(); }

bool QTabControlBtn::glowEnabled() const { return shadowEffect->isEnabled(); }

void QTabControlBtn::setFlag(bool on) {
  flag = on;
  if (!isVisible() || badge == nullptr) return;
  if (!on) {
    badge->hide();
    return;
  }
  const QPoint p = parentWidget() != nullptr ? mapTo(parentWidget(), QPoint(0, 0)) : pos();
  badge->move(p.x() + width() - badge->width() - 10, p.y() - 10);
  badge->show();
  badge->raise();
}

void QTabControlBtn::setSelect(bool on) {
  selected = on;
  shadowEffect->setEnabled(on);
}

void QTabControlBtn::change_updata() {
  shadowEffect->setEnabled(selected);
  update();
}

void QTabControlBtn::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  if (selected) {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor("#62A5FF"));
    gradient.setColorAt(1, QColor("#1277FF"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect(), 20, 20);
  } else {
    painter.fillRect(rect(), QColor("#FFFFFF"));
  }
  if (static_cast<int>(type) < 0 || static_cast<int>(type) > 5) {
    qDebug() << "QTabControlBtn paint error！";
    return;
  }
  const int state = btnState();
  int row = -1;
  if (selected) {
    row = 2;
  } else if (state == 1 || state == 2) {
    row = 1;
  } else if (state == 0) {
    row = 0;
  }
  if (row >= 0) image.paint(&painter, row, type, QRect(14, 8, 20, 20));
  if (selected) {
    painter.setPen(QColor("#FFFFFF"));
  } else if (state == 1 || state == 2) {
    painter.setPen(QColor("#212429"));
  } else if (state == 0) {
    painter.setPen(QColor("#898E97"));
  }
  const TabCaption &caption = kCaptions[type];
  painter.drawText(QRect(40, 9, caption.width, 18), Qt::AlignCenter,
                   QCoreApplication::translate("QTabControlBtn", caption.text));
}

void QTabControlBtn::showEvent(QShowEvent *event) {
  controlui::QBaseButton::showEvent(event);
  setFlag(flag);
}

void QTabControlBtn::hideEvent(QHideEvent *event) {
  controlui::QBaseButton::hideEvent(event);
  if (badge != nullptr) badge->hide();
}
