#include "UI/page_receivecast/receive_cast_machine_info.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "config/lang_mgr.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

QWidget* cardPage(const QString& objectName, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setFixedSize(464, 24);
  page->setObjectName(objectName);
  page->setAttribute(Qt::WA_StyledBackground);
  page->setStyleSheet(
      QStringLiteral("QWidget#%1{background:#FFFFFF;border: 1px solid #F0FAFF;border-radius: 4px 4px 4px 4px;}")
          .arg(objectName));
  return page;
}

QLabel* fact(const QString& text, int width, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFixedSize(width, 16);
  label->setStyleSheet(QStringLiteral("QLabel{font-size:12px;color:#7882A0;}"));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

QReceiveCastMachineInfo::QReceiveCastMachineInfo(const QString& errorName, const QString& machineName,
                                                 const QString& ip, const QString& wifi, const QString& errorText,
                                                 const QString& helpText, QWidget* parent)
    : QReceiveCastMachineInfo(QStringLiteral("CastAreaWidget"), errorName, machineName, ip, wifi, errorText, helpText,
                              parent) {}

QReceiveCastMachineInfo::QReceiveCastMachineInfo(const QString& normalName, const QString& errorName,
                                                 const QString& machineName, const QString& ip, const QString& wifi,
                                                 const QString& errorText, const QString& helpText, QWidget* parent)
    : QStackedWidget(parent) {
  setFixedSize(464, 24);

  QWidget* normal = cardPage(normalName, this);
  m_machineName = fact(machineName, 170, normal);
  m_ip = fact(ip, 106, normal);
  m_wifi = fact(wifi, 116, normal);
  auto* normalRow = new QHBoxLayout(normal);
  normalRow->setContentsMargins(0, 0, 0, 0);
  normalRow->setSpacing(0);
  normalRow->addSpacing(12);
  normalRow->addWidget(m_machineName);
  normalRow->addSpacing(20);
  normalRow->addWidget(m_ip);
  normalRow->addSpacing(20);
  normalRow->addWidget(m_wifi);
  normalRow->addSpacing(12);

  QWidget* error = cardPage(errorName, this);
  auto* icon =
      new QSvgLabelSc(error, QSize(16, 16), QStringLiteral(":/Img/res/icon_client_ver_check_16x16.svg"), 2, 1, 1, 0);
  icon->setFixedSize(16, 16);
  m_error = new QLabel(errorText, error);
  m_error->setFixedHeight(16);
  m_error->setStyleSheet(QStringLiteral("QLabel{font-size:12px;color:#FF4B4B;}"));
  m_error->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* help = new QPushButton(helpText, error);
  help->setObjectName(QStringLiteral("helpLinkBtn"));
  help->setFlat(true);
  help->setFixedSize(48, 16);
  help->setCursor(Qt::PointingHandCursor);
  connect(help, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(CLangMgr::getNetworkConfigTuoriaUrl())); });
  auto* errorRow = new QHBoxLayout(error);
  errorRow->setContentsMargins(0, 0, 0, 0);
  errorRow->setSpacing(0);
  errorRow->addSpacing(12);
  errorRow->addWidget(icon, 0, Qt::AlignVCenter);
  errorRow->addSpacing(8);
  errorRow->addWidget(m_error, 0, Qt::AlignVCenter);
  errorRow->addStretch(1);
  errorRow->addWidget(help, 0, Qt::AlignVCenter);
  errorRow->addSpacing(12);

  addWidget(normal);
  addWidget(error);
  setCurrentIndex(0);
}

void QReceiveCastMachineInfo::setElidedLabelText(QLabel* label, const QString& text) {
  if (label == nullptr) return;
  const QFontMetrics metrics(label->font());
  if (label->width() < metrics.horizontalAdvance(text)) {
    label->setText(metrics.elidedText(text, Qt::ElideRight, label->width()));
    label->setToolTip(text);
  } else {
    label->setText(text);
    label->setToolTip(QString());
  }
}

void QReceiveCastMachineInfo::setMachineName(const QString& text) { setElidedLabelText(m_machineName, text); }
void QReceiveCastMachineInfo::setIpAddress(const QString& text) { setElidedLabelText(m_ip, text); }
void QReceiveCastMachineInfo::setWifiName(const QString& text) { setElidedLabelText(m_wifi, text); }
void QReceiveCastMachineInfo::showNormal() { setCurrentIndex(0); }

void QReceiveCastMachineInfo::showError(const QString& text) {
  m_error->setText(text);
  setCurrentIndex(1);
}
