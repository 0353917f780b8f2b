#include "UI/mainWindow/main_window_left_nav.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controlUI/ad_player.h"
#include "controlUI/left_nav_button.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

const QString kPageIcons = QStringLiteral(":/Img/res/btn_nav_24x24.svg");
const QString kLinkIcons = QStringLiteral(":/Img/res/btn_nav_guide_24x24.svg");

QLeftNavButton* entry(QWidget* parent, const QString& text, const QString& sprite, int column, bool link) {
  auto* button = new QLeftNavButton(parent, sprite, 4, 3, column);
  button->setFixedSize(160, 40);
  button->setText(text);
  if (link) {
    // The links under the separator draw text only, in the link colours.
    button->setBkgroundShow(false);
    button->setTextColor(QColor("#7882A0"), QColor("#1277FF"), QColor("#0063E8"), QColor("#C3C8D5"));
  }
  return button;
}

}  // namespace

CWidgetMainWindowLeftNav::CWidgetMainWindowLeftNav(QWidget* parent) : QWidget(parent) {
  setFixedSize(200, 640);
  setObjectName(QStringLiteral("LeftNavW"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral(
      "QWidget#LeftNavW{background-color:#ffffff;border-right:1px solid #EAECF5;border-top-left-radius: 10px;}"));

  auto* logo = new QSvgLabelSc(this, QSize(132, 36), QStringLiteral(":/Img/res/image_logo_132x36.svg"), 1, 1, 0, 0);
  logo->setFixedSize(132, 36);
  auto* logoRow = new QHBoxLayout;
  logoRow->setContentsMargins(0, 0, 0, 0);
  logoRow->addStretch(1);
  logoRow->addWidget(logo);
  logoRow->addStretch(1);

  auto* container = new QWidget(this);
  container->setFixedSize(160, 293);
  container->setObjectName(QStringLiteral("btnGroupContainer"));
  container->setStyleSheet(QStringLiteral("QPushButton{border:none;margin:0px;}"));

  QLeftNavButton* receive = entry(container, tr("接收投屏画面"), kPageIcons, 0, false);
  QLeftNavButton* send = entry(container, tr("投出本机画面"), kPageIcons, 1, false);
  QLeftNavButton* devices = entry(container, tr("投屏设备管理"), kPageIcons, 2, false);
  QLeftNavButton* appDownload = entry(container, tr("App下载"), kLinkIcons, 0, true);
  QLeftNavButton* userCenter = entry(container, tr("个人中心"), kLinkIcons, 1, true);
  QLeftNavButton* tutorials = entry(container, tr("常见问题"), kLinkIcons, 2, true);
  // The send page is reached only by its index; its entry never shows.
  send->hide();

  m_pButtonGroup = new QButtonGroup(this);
  m_pButtonGroup->setExclusive(true);
  int id = 0;
  for (QLeftNavButton* button : {receive, send, devices, tutorials}) {
    button->setCheckable(true);
    button->setChecked(false);
    m_pButtonGroup->addButton(button, id++);
  }

  auto* separator = new QLabel(container);
  separator->setFixedSize(160, 1);
  separator->setStyleSheet(QStringLiteral("background-color:#EAECF5;"));

  auto* entries = new QVBoxLayout(container);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(0);
  entries->addWidget(receive, 0, Qt::AlignHCenter);
  entries->addSpacing(12);
  entries->addWidget(devices, 0, Qt::AlignHCenter);
  entries->addSpacing(16);
  entries->addWidget(separator, 0, Qt::AlignHCenter);
  entries->addSpacing(12);
  entries->addWidget(appDownload, 0, Qt::AlignHCenter);
  entries->addWidget(userCenter, 0, Qt::AlignHCenter);
  entries->addWidget(tutorials, 0, Qt::AlignHCenter);
  entries->addStretch(1);

  m_pAdPlayer = new CAdPlayer(this);
  m_pAdPlayer->setFixedSize(168, 200);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(22);
  column->addLayout(logoRow);
  column->addSpacing(26);
  column->addWidget(container, 0, Qt::AlignHCenter);
  column->addStretch(1);
  column->addWidget(m_pAdPlayer, 0, Qt::AlignHCenter);
  column->addSpacing(16);

  // The tutorial centre is shown before the navigation click, so it is never stored.
  connect(tutorials, &QPushButton::clicked, this, &CWidgetMainWindowLeftNav::signalTutorialCenterClicked);
  connect(m_pButtonGroup, &QButtonGroup::idClicked, this, &CWidgetMainWindowLeftNav::signalNavigationClicked);
  connect(appDownload, &QPushButton::clicked, this, &CWidgetMainWindowLeftNav::signalAppDownloadClicked);
  connect(userCenter, &QPushButton::clicked, this, &CWidgetMainWindowLeftNav::signalUserCenterClicked);
}

void CWidgetMainWindowLeftNav::setCurrentNavigation(int id) {
  if (QAbstractButton* button = m_pButtonGroup->button(id)) button->setChecked(true);
}

void CWidgetMainWindowLeftNav::updateBannerAds(const QList<CAdTutorialsData>& banners) {
  m_pAdPlayer->updateAd(banners);
}
