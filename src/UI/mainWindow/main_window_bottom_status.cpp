#include "UI/mainWindow/main_window_bottom_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSpinnerIntervalMs = 30;
constexpr int kSpinnerStepDegrees = 5;
constexpr int kSpinnerSize = 14;

QLabel* mark(const QString& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFixedSize(8, 8);
  label->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 4px;").arg(colour));
  label->hide();
  return label;
}

QLabel* text(const QString& style, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

CWidgetMainWindowBottomStatus::CWidgetMainWindowBottomStatus(QWidget* parent)
    : QWidget(parent),
      m_connectedMark(mark(QStringLiteral("#26C281"), this)),
      m_failedMark(mark(QStringLiteral("#F25A5A"), this)),
      m_spinner(new QLabel(this)),
      m_spinnerTimer(new QTimer(this)),
      m_statusLine(text(QStringLiteral("color: #7882A0; font-size: 12px;"), this)),
      m_retry(new QPushButton(tr("重试"), this)),
      m_stopNotice(text(QStringLiteral("color: #F25A5A; font-size: 12px;"), this)),
      m_warningNotice(text(QStringLiteral("color: #FF8A00; font-size: 12px;"), this)),
      m_newVersionMark(text(QStringLiteral("color: #FFFFFF; background-color: #F25A5A; font-size: 10px;"
                                           "border-radius: 7px; padding: 0px 5px;"),
                            this)),
      m_connectionCode(text(QStringLiteral("color: #212429; font-size: 12px;"), this)),
      m_privacyTitle(text(QStringLiteral("color: #347BF6; font-size: 12px;"), this)),
      m_privacyLine(text(QStringLiteral("color: #898E97; font-size: 12px;"), this)) {
  setObjectName(QStringLiteral("MainWindowBottomStatus"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#MainWindowBottomStatus { background-color: #F7F8FA; border-top: 1px solid #E1E6F0; }"));
  setFixedHeight(40);

  m_spinner->setFixedSize(kSpinnerSize, kSpinnerSize);
  m_spinner->hide();
  m_spinnerTimer->setInterval(kSpinnerIntervalMs);
  connect(m_spinnerTimer, &QTimer::timeout, this, &CWidgetMainWindowBottomStatus::turnSpinner);
  turnSpinner();

  m_retry->setObjectName(QStringLiteral("BlueTextLink"));
  m_retry->setCursor(Qt::PointingHandCursor);
  m_retry->hide();
  connect(m_retry, &QPushButton::clicked, this, &CWidgetMainWindowBottomStatus::signalRetryClicked);
  m_stopNotice->hide();
  m_warningNotice->hide();
  m_newVersionMark->setText(QStringLiteral("NEW"));
  m_newVersionMark->hide();
  m_privacyTitle->hide();
  m_privacyLine->hide();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(6);
  for (QWidget* widget : {static_cast<QWidget*>(m_connectedMark), static_cast<QWidget*>(m_failedMark),
                          static_cast<QWidget*>(m_spinner), static_cast<QWidget*>(m_statusLine),
                          static_cast<QWidget*>(m_retry), static_cast<QWidget*>(m_connectionCode)}) {
    row->addWidget(widget);
  }
  row->addStretch(1);
  for (QWidget* widget : {m_privacyTitle, m_privacyLine, m_stopNotice, m_warningNotice, m_newVersionMark}) {
    row->addWidget(widget);
  }
}

bool CWidgetMainWindowBottomStatus::spinnerRunning() const { return m_spinnerTimer->isActive(); }

void CWidgetMainWindowBottomStatus::turnSpinner() {
  m_spinnerAngle = (m_spinnerAngle + kSpinnerStepDegrees) % 360;
  QPixmap picture(kSpinnerSize, kSpinnerSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kSpinnerSize / 2.0, kSpinnerSize / 2.0);
  painter.rotate(m_spinnerAngle);
  painter.setPen(QPen(QColor(0x34, 0x7B, 0xF6), 2));
  painter.drawArc(QRectF(-5, -5, 10, 10), 0, 270 * 16);
  painter.end();
  m_spinner->setPixmap(picture);
}

void CWidgetMainWindowBottomStatus::showMqttConnectingStatus(const QString& message) {
  m_statusLine->setText(message);
  m_statusLine->show();
  m_spinner->show();
  m_spinnerTimer->start();
  m_retry->hide();
}

void CWidgetMainWindowBottomStatus::showMqttConnectedStatus() {
  m_connectedMark->show();
  m_failedMark->hide();
  m_statusLine->clear();
  m_spinnerTimer->stop();
  m_spinner->hide();
  m_retry->hide();
}

void CWidgetMainWindowBottomStatus::showMqttConnectionErrorStatus(const QString& message) {
  m_connectedMark->hide();
  m_failedMark->show();
  m_statusLine->setText(message);
  m_statusLine->show();
  m_spinnerTimer->stop();
  m_spinner->hide();
  m_retry->show();
}

void CWidgetMainWindowBottomStatus::showMqttDisconnectedStatus(const QString& message) {
  showMqttConnectionErrorStatus(message);
}

void CWidgetMainWindowBottomStatus::showClientVerifyStopTooltip(const QString& message) {
  m_stopNotice->show();
  m_warningNotice->hide();
  if (!message.isEmpty()) m_stopNotice->setText(message);
}

void CWidgetMainWindowBottomStatus::showClientVerifyWarningTooltip(const QString& message) {
  m_stopNotice->hide();
  m_warningNotice->show();
  if (!message.isEmpty()) m_warningNotice->setText(message);
}

void CWidgetMainWindowBottomStatus::hideClientVerifyTooltips() {
  m_stopNotice->hide();
  m_warningNotice->hide();
}

void CWidgetMainWindowBottomStatus::setNewVersionVisible(bool visible) { m_newVersionMark->setVisible(visible); }

void CWidgetMainWindowBottomStatus::setConnectionCode(const QString& code) { m_connectionCode->setText(code); }

void CWidgetMainWindowBottomStatus::setCastPrivacyMode(const QString& title, const QString& line) {
  m_privacyTitle->setText(title);
  m_privacyLine->setText(line);
  m_privacyTitle->setVisible(!title.isEmpty());
  m_privacyLine->setVisible(!line.isEmpty());
}
