#include "UI/mainWindow/main_window_content.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "UI/mainWindow/main_window.h"
#include "UI/page_devicemgr/page_device_mgr.h"
#include "UI/page_receivecast/page_receive_cast.h"
#include "UI/page_sendcast/page_send_cast.h"
#include "UI/page_tutorialcenter/page_tutorial_center.h"
#include "network/msg_forward_center.h"
#include "task/get_screen_castlane_info_task.h"

CWidgetMainWindowContent::CWidgetMainWindowContent(MainWindow* mainWindow, QWidget* parent)
    : QWidget(parent), m_pMainWindow(mainWindow) {
  initPages();
  initConnections();
}

void CWidgetMainWindowContent::initPages() {
  m_pPageReceiveCast = new CPageReceiveCast(this);
  m_pPageSendCast = new CPageSendCast(this);
  m_pPageDeviceMgr = new CPageDeviceMgr(this);
  m_pPageTutorialCenter = new CPageTutorialCenter(this);
  m_pStackedWidget = new QStackedWidget(this);
  m_pStackedWidget->addWidget(m_pPageReceiveCast);
  m_pStackedWidget->addWidget(m_pPageSendCast);
  m_pStackedWidget->addWidget(m_pPageDeviceMgr);
  m_pStackedWidget->addWidget(m_pPageTutorialCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pStackedWidget);
}

void CWidgetMainWindowContent::initConnections() {
  // Pages override the base's virtual slots; binding the base's slot runs each override.
  for (IViewBase* page : {static_cast<IViewBase*>(m_pPageReceiveCast), static_cast<IViewBase*>(m_pPageSendCast),
                          static_cast<IViewBase*>(m_pPageDeviceMgr)}) {
    connect(m_pMainWindow, &MainWindow::signalUserLoginChanged, page, &IViewBase::slot_user_login_changed);
  }
  connect(m_pPageSendCast, &CPageSendCast::signalDeviceConnectFaild, m_pPageDeviceMgr,
          &CPageDeviceMgr::slot_connect_state);
  CMsgForwardCenter* forward = CMsgForwardCenter::instance();
  connect(forward, &CMsgForwardCenter::signalSettingChanged, m_pPageReceiveCast, &IViewBase::slot_setting_changed);
  connect(forward, &CMsgForwardCenter::signalSettingChanged, m_pPageSendCast, &IViewBase::slot_setting_changed);
}

void CWidgetMainWindowContent::setCurrentIndex(int index) {
  if (index < 0 || index >= m_pStackedWidget->count()) return;
  m_pStackedWidget->setCurrentIndex(index);
}

int CWidgetMainWindowContent::currentIndex() const { return m_pStackedWidget->currentIndex(); }

void CWidgetMainWindowContent::updateReceiveCastQrCode() { m_pPageReceiveCast->updateQrCode(); }

void CWidgetMainWindowContent::connectScreenCastlaneInfoTask(CTaskGetScreenCastlaneInfo* task) {
  connect(task, &CTaskGetScreenCastlaneInfo::signalBoardCastlaneInfo, m_pPageReceiveCast,
          &CPageReceiveCast::slot_get_castcode_result);
}

void CWidgetMainWindowContent::openLoginDeviceManagementPage() {
  emit m_pMainWindow->setLeftNavigation(DeviceMgr);
  if (m_pPageDeviceMgr != nullptr) emit m_pPageDeviceMgr->setTopNavigation(1);
}

void CWidgetMainWindowContent::connectDeviceCodeErrorSignal(QObject* sender, const char* signal) {
  connect(sender, signal, m_pPageReceiveCast, SLOT(slot_get_device_code_error(int, QString)));
}

void CWidgetMainWindowContent::closePages() {
  for (IViewBase* page : {static_cast<IViewBase*>(m_pPageReceiveCast), static_cast<IViewBase*>(m_pPageSendCast),
                          static_cast<IViewBase*>(m_pPageDeviceMgr), static_cast<IViewBase*>(m_pPageTutorialCenter)}) {
    if (page != nullptr) page->closeCall();
  }
}

void CWidgetMainWindowContent::closeDeviceScreenWallForLogout() {
  if (m_pPageReceiveCast != nullptr) m_pPageReceiveCast->closeDeviceScreenWallForLogout();
}

void CWidgetMainWindowContent::resetReceiveCastDeviceListForLogout() {
  if (m_pPageReceiveCast != nullptr) m_pPageReceiveCast->resetCastDeviceListForLogout();
}
