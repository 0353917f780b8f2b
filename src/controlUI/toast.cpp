#include "controlUI/toast.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

#include "base/log_msg.h"

Toast::Toast(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_opacity(new QPropertyAnimation(this, "windowOpacity", this)),
      m_position(new QPropertyAnimation(this, "pos", this)),
      m_group(new QParallelAnimationGroup(this)),
      m_panelLayout(new QHBoxLayout),
      m_text(new QLabel) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("wgTopPanel"));
  panel->setStyleSheet(
      QStringLiteral("#wgTopPanel { background-color:#000000; border-radius: 5px 5px 5px 5px; }"));
  auto* shadow = new QGraphicsDropShadowEffect(panel);
  shadow->setBlurRadius(6);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 25));
  panel->setGraphicsEffect(shadow);
  panel->setLayout(m_panelLayout);
  m_panelLayout->setContentsMargins(24, 11, 24, 11);
  m_panelLayout->setSpacing(9);
  m_text->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 14px;"));
  m_panelLayout->addWidget(m_text);
  layout->addWidget(panel);

  m_opacity->setDuration(kAnimationMs);
  m_position->setDuration(kAnimationMs);
  m_group->addAnimation(m_opacity);
  m_group->addAnimation(m_position);
  connect(m_group, &QAbstractAnimation::finished, this, [this] {
    if (m_group->direction() != QAbstractAnimation::Backward) return;
    close();
    deleteLater();
  });
}

void Toast::setTip(const QString& text) { m_text->setText(text); }

void Toast::addWidget(QWidget* widget, bool front) {
  if (front) {
    m_panelLayout->insertWidget(0, widget);
  } else {
    m_panelLayout->addWidget(widget);
  }
}

void Toast::calcPositionInfo(QWidget* parent) {
  const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
  m_startPos = QPoint(origin.x() + (parent->width() - width()) / 2, origin.y() + parent->height() - height());
  if (!m_offset.isNull()) m_startPos += m_offset;
  m_endPos = QPoint(m_startPos.x(), m_startPos.y() - kSlideDistance);
}

void Toast::showAnimation(QWidget* parent, int ms) {
  if (parentWidget() != parent) setParent(parent);
  resize(sizeHint());
  parent->installEventFilter(this);
  calcPositionInfo(parent);
  move(m_startPos);
  m_opacity->setStartValue(0.0);
  m_opacity->setEndValue(1.0);
  m_position->setStartValue(m_startPos);
  m_position->setEndValue(m_endPos);
  m_group->start();
  show();
  QTimer::singleShot(ms, this, &Toast::onTmAutoCloseTimeout);
}

void Toast::onTmAutoCloseTimeout() {
  m_group->setDirection(QAbstractAnimation::Backward);
  // A running slide turns round where it is; a finished one runs back from its end.
  if (m_group->state() != QAbstractAnimation::Running) m_group->start();
}

bool Toast::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    calcPositionInfo(parentWidget());
    if (m_group->state() == QAbstractAnimation::Stopped) move(isVisible() ? m_endPos : m_startPos);
    m_position->setStartValue(m_startPos);
    m_position->setEndValue(m_endPos);
  }
  return QWidget::eventFilter(watched, event);
}

Toast* Toast::createToast(QWidget* parent) {
  auto* toast = new Toast(parent);
  toast->setAttribute(Qt::WA_DeleteOnClose);
  toast->setWindowFlags(toast->windowFlags() | Qt::WindowStaysOnTopHint);
  return toast;
}

Toast* Toast::showTip(const QString& text, QWidget* parent, QWidget* extra, int ms) {
  LOG(WARNING) << "Toast Message: " << text.toStdString();
  if (parent == nullptr) parent = qApp->property("MainWindow").value<QWidget*>();
  if (parent == nullptr) return nullptr;  // nothing to show it over
  Toast* toast = createToast(parent);
  if (extra != nullptr) toast->addWidget(extra, false);
  toast->setTip(text);
  toast->showAnimation(parent, ms);
  return toast;
}
