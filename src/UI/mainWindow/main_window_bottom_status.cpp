#include "UI/mainWindow/main_window_bottom_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/lang_mgr.h"
#include "config/settings.h"
#include "controlUI/helper_push_button.h"
#include "controlUI/line_gray.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QString linkStyle(const QString& normal, const QString& hover, const QString& pressed) {
  return QStringLiteral(
             "QPushButton{background:transparent;border:none;font-size:12px;text-decoration:underline;color:%1;}"
             "QPushButton:hover{color:%2;}QPushButton:pressed{color:%3;}"
             "QPushButton:disabled{color:rgba(115, 129, 160, 0.3);}")
      .arg(normal, hover, pressed);
}

QLineGray* separator(QWidget* parent) {
  auto* line = new QLineGray(QColor("#C3C8D5"), parent);
  line->setFixedSize(1, 12);
  return line;
}

}  // namespace

CWidgetMainWindowBottomStatus::CWidgetMainWindowBottomStatus(QWidget* parent) : QWidget(parent) {
  setFixedSize(1000, 40);
  setObjectName(QStringLiteral("BottomStatusW"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#BottomStatusW{background-color:#ffffff;border-top: 1px solid #EAECF5;"
                               "border-bottom-left-radius: 10px;border-bottom-right-radius: 10px;}"));

  m_pWarningTooltip = buildNotice(false);
  m_pStopTooltip = buildNotice(true);
  m_pPrivacyWidget = buildPrivacyArea();
  m_pMqttWidget = buildMqttArea();

  Settings* settings = Settings::instance();
  m_pConnectionCodeLabel = new QLabel(this);
  m_pConnectionCodeLabel->setStyleSheet(QStringLiteral("color:#7882A0;font-size:12px;"));
  m_pConnectionCodeLabel->setVisible(settings->isDevelopBuild());
  m_pLoggerOutButton = textButton(tr("日志输出设置"), QStringLiteral("BlueButtonRound2"), this);
  m_pLoggerOutButton->setFixedHeight(24);
  m_pLoggerOutButton->setVisible(settings->isLoggerOut());
  m_pVersionLabel = new QLabel(QStringLiteral("V") + CLangMgr::getVersion(), this);
  m_pVersionLabel->setFixedHeight(16);
  m_pVersionLabel->setStyleSheet(QStringLiteral("color:#212429;font-size:12px;"));
  QPushButton* officialAccounts = textButton(tr("公众号&&小红书"), QStringLiteral("BlackTextButton"), this);
  officialAccounts->setFixedSize(83, 16);
  QPushButton* contactUs = textButton(tr("联系我们"), QStringLiteral("BlackTextButton"), this);
  contactUs->setFixedSize(48, 16);
  m_pCheckUpdateButton = textButton(tr("检查更新"), QStringLiteral("BlackTextButton"), this);
  m_pCheckUpdateButton->setContentsMargins(0, 0, 0, 0);
  // Placed by hand over the update link's corner, outside the row.
  m_pNewVersionIcon =
      new QSvgLabelSc(this, QSize(26, 14), QStringLiteral(":Img/res/icon_new_version_26x14.svg"), 1, 1, 0, 0);
  m_pNewVersionIcon->setFixedSize(26, 14);
  m_pNewVersionIcon->move(969, 6);
  m_pNewVersionIcon->hide();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(m_pPrivacyWidget);
  row->addWidget(m_pMqttWidget);
  row->addWidget(m_pWarningTooltip, 0, Qt::AlignVCenter);
  row->addWidget(m_pStopTooltip, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addWidget(m_pConnectionCodeLabel);
  row->addSpacing(8);
  row->addWidget(m_pLoggerOutButton);
  row->addSpacing(12);
  row->addWidget(m_pVersionLabel);
  row->addSpacing(12);
  row->addWidget(separator(this));
  row->addSpacing(12);
  row->addWidget(officialAccounts);
  row->addSpacing(12);
  row->addWidget(separator(this));
  row->addSpacing(12);
  row->addWidget(contactUs);
  row->addSpacing(12);
  row->addWidget(separator(this));
  row->addSpacing(12);
  row->addWidget(m_pCheckUpdateButton);
  row->addSpacing(16);
  m_pNewVersionIcon->raise();

  connect(m_pReconnectButton, &QPushButton::clicked, this, &CWidgetMainWindowBottomStatus::signalReconnectClicked);
  connect(m_pPrivacyModeButton, &QPushButton::clicked, this,
          &CWidgetMainWindowBottomStatus::signalPrivacySettingClicked);
  connect(m_pLoggerOutButton, &QPushButton::clicked, this,
          &CWidgetMainWindowBottomStatus::signalLoggerOutSettingClicked);
  connect(contactUs, &QPushButton::clicked, this, &CWidgetMainWindowBottomStatus::signalContactUsClicked);
  connect(officialAccounts, &QPushButton::clicked, this,
          &CWidgetMainWindowBottomStatus::signalOfficialAccountClicked);
  connect(m_pCheckUpdateButton, &QPushButton::clicked, this, &CWidgetMainWindowBottomStatus::signalCheckUpdateClicked);
}

QWidget* CWidgetMainWindowBottomStatus::buildPrivacyArea() {
  auto* area = new QWidget(this);
  area->setFixedSize(200, 40);
  auto* icon =
      new QSvgLabelSc(area, QSize(14, 14), QStringLiteral(":Img/res/icon_cast_safe_mode_14x14.svg"), 1, 1, 0, 0);
  icon->setFixedSize(14, 14);
  m_pPrivacyModeButton = textButton(QString(), QStringLiteral("GrayTextButton"), area);
  m_pPrivacyModeButton->setFixedHeight(16);
  m_pPrivacyModeButton->setContextMenuPolicy(Qt::NoContextMenu);
  m_pPrivacyHelpButton = new QHelperPushButton(area, QString(), QString(), 3, 1, 0);
  m_pPrivacyHelpButton->setFixedSize(14, 14);
  m_pPrivacyHelpButton->setImage(QStringLiteral(":/Img/res/btn_help_14x14.svg"), 4, 1, 0);
  auto* helpColumn = new QVBoxLayout;
  helpColumn->setContentsMargins(0, 0, 0, 0);
  helpColumn->addStretch(1);
  helpColumn->addWidget(m_pPrivacyHelpButton);
  helpColumn->addStretch(1);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(16);
  row->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addSpacing(8);
  row->addWidget(m_pPrivacyModeButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addSpacing(5);
  row->addLayout(helpColumn);
  row->addStretch(1);
  return area;
}

QWidget* CWidgetMainWindowBottomStatus::buildMqttArea() {
  auto* area = new QWidget(this);
  area->setFixedSize(255, 40);
  area->hide();
  m_pLoadingIcon = new QRotateCtrlSc(area);
  m_pLoadingIcon->setFixedSize(14, 14);
  m_pLoadingIcon->setSpeed(30, 15, true);
  m_pLoadingIcon->setImage(QStringLiteral(":/Img/res/icon_loading_14x14.svg"), false, 1, 1, 0, 0);
  m_pMqttStatusLabel = new QLabel(area);
  m_pMqttStatusLabel->setFixedHeight(16);
  m_pMqttStatusLabel->setStyleSheet(QStringLiteral("color:#7882A0;font-size:12px;"));
  m_pReconnectButton = textButton(tr("立即重连"), QStringLiteral("WhiteBkGrayBorderButtonRound3"), area);
  m_pReconnectButton->setFixedSize(60, 20);
  m_pReconnectButton->hide();
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(16);
  row->addWidget(m_pLoadingIcon, 0, Qt::AlignVCenter);
  row->addSpacing(8);
  row->addWidget(m_pMqttStatusLabel, 0, Qt::AlignVCenter);
  row->addSpacing(8);
  row->addWidget(m_pReconnectButton, 0, Qt::AlignVCenter);
  row->addStretch(1);
  return area;
}

QWidget* CWidgetMainWindowBottomStatus::buildNotice(bool stop) {
  const QString name = stop ? QStringLiteral("StopTooltip") : QStringLiteral("WarningTooltip");
  auto* notice = new QWidget(this);
  notice->setObjectName(name);
  notice->setFixedSize(360, 24);
  notice->setAttribute(Qt::WA_StyledBackground);
  notice->setStyleSheet(QStringLiteral("QWidget#%1{border-radius:2px;background-color:%2;}")
                            .arg(name, stop ? QStringLiteral("rgba(255, 75, 75, 25)")
                                            : QStringLiteral("rgba(18, 119, 255, 25)")));
  notice->hide();
  auto* icon = new QSvgLabelSc(notice, QSize(16, 16), QStringLiteral(":/Img/res/icon_client_ver_check_16x16.svg"), 2,
                               1, stop ? 1 : 0, 0);
  icon->setFixedSize(16, 16);
  auto* label = new QLabel(notice);
  label->setFixedSize(241, 16);
  label->setWordWrap(true);
  auto* update = textButton(tr("立即更新"), QString(), notice);
  update->setFixedHeight(16);
  if (stop) {
    label->setStyleSheet(QStringLiteral("color:#FF4B4B;"));
    label->setText(tr("当前投屏版本暂时无法使用，请及时更新！"));
    update->setStyleSheet(linkStyle(QStringLiteral("#FF2628"), QStringLiteral("#FF6162"), QStringLiteral("#E71F21")));
    m_pStopTooltipLabel = label;
  } else {
    label->setStyleSheet(QStringLiteral("color:#666666;font-size:12px;"));
    label->setText(tr("当前投屏版本较低，建议更新体验新版本"));
    update->setStyleSheet(linkStyle(QStringLiteral("#347BF6"), QStringLiteral("#5C95F7"), QStringLiteral("#2D6CD8")));
    m_pWarningTooltipLabel = label;
  }
  connect(update, &QPushButton::clicked, this, &CWidgetMainWindowBottomStatus::signalTooltipUpdateClicked);
  auto* row = new QHBoxLayout(notice);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(stop ? 12 : 16);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addSpacing(8);
  row->addWidget(label, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addWidget(update, 0, Qt::AlignVCenter);
  row->addSpacing(12);
  return notice;
}

void CWidgetMainWindowBottomStatus::setCastPrivacyModeDisplay(const QString& modeText, const QString& helpText,
                                                              int buttonWidth, int areaWidth) {
  m_pPrivacyModeButton->setText(modeText);
  if (buttonWidth > 0) m_pPrivacyModeButton->setFixedWidth(buttonWidth);
  m_pPrivacyHelpButton->setToolTipText(helpText);
  if (areaWidth > 0) m_pPrivacyWidget->setFixedWidth(areaWidth);
}

void CWidgetMainWindowBottomStatus::showMqttConnectingStatus(const QString& text) {
  m_pMqttStatusLabel->setText(text);
  m_pLoadingIcon->show();
  m_pLoadingIcon->start(30, 15);
  m_pReconnectButton->hide();
}

void CWidgetMainWindowBottomStatus::showMqttConnectedStatus() {
  m_pPrivacyWidget->show();
  m_pMqttWidget->hide();
  m_pMqttStatusLabel->clear();
  m_pLoadingIcon->stop();
  m_pReconnectButton->hide();
}

void CWidgetMainWindowBottomStatus::showMqttConnectionErrorStatus(const QString& text) {
  m_pPrivacyWidget->hide();
  m_pMqttWidget->show();
  m_pMqttStatusLabel->setText(text);
  m_pLoadingIcon->stop();
  m_pLoadingIcon->hide();
  m_pReconnectButton->show();
}

void CWidgetMainWindowBottomStatus::showMqttDisconnectedStatus(const QString& text) {
  showMqttConnectionErrorStatus(text);
}

void CWidgetMainWindowBottomStatus::setConnectionCode(const QString& code) {
  if (!m_pConnectionCodeLabel->isHidden()) m_pConnectionCodeLabel->setText(code);
}

void CWidgetMainWindowBottomStatus::setNewVersionVisible(bool visible) { m_pNewVersionIcon->setVisible(visible); }

void CWidgetMainWindowBottomStatus::setLoggerOutSettingVisible(bool visible) {
  m_pLoggerOutButton->setVisible(visible);
}

void CWidgetMainWindowBottomStatus::showClientVerifyStopTooltip(const QString& text) {
  m_pWarningTooltip->hide();
  m_pStopTooltip->show();
  if (!text.isEmpty()) m_pStopTooltipLabel->setText(text);
}

void CWidgetMainWindowBottomStatus::showClientVerifyWarningTooltip(const QString& text) {
  m_pStopTooltip->hide();
  m_pWarningTooltip->show();
  if (!text.isEmpty()) m_pWarningTooltipLabel->setText(text);
}

void CWidgetMainWindowBottomStatus::hideClientVerifyTooltips() {
  m_pStopTooltip->hide();
  m_pWarningTooltip->hide();
}
