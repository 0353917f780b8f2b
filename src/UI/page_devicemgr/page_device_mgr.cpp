#include "UI/page_devicemgr/page_device_mgr.h"

#include <QTabBar>
#include <QVBoxLayout>

CPageDeviceMgr::CPageDeviceMgr(QWidget* parent) : IViewBase(parent), m_tabs(new QTabBar(this)) {
  m_tabs->addTab(tr("本机信任账号"));
  m_tabs->addTab(tr("登录管理"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 0);
  layout->addWidget(m_tabs, 0, Qt::AlignLeft);
  layout->addStretch(1);
  connect(this, &CPageDeviceMgr::setTopNavigation, m_tabs, [this](const int& index) {
    if (index >= 0 && index < m_tabs->count()) m_tabs->setCurrentIndex(index);
  });
}

int CPageDeviceMgr::currentTab() const { return m_tabs->currentIndex(); }

void CPageDeviceMgr::slot_user_login_changed(User, bool, bool) {}

void CPageDeviceMgr::slot_connect_state(CRemoteDevice, CRemoteDevice::Connection_Status, QString, int) {}
