// The page that manages the accounts this computer trusts and the devices signed in to the
// account, one tab each.
#pragma once

#include <QString>

#include "UI/common/view_base.h"
#include "device/remote_device.h"

class QTabBar;

class CPageDeviceMgr : public IViewBase {
  Q_OBJECT

 public:
  explicit CPageDeviceMgr(QWidget* parent = nullptr);

  int currentTab() const;

 public slots:
  void slot_user_login_changed(User user, bool loggedIn, bool quitting) override;
  void slot_connect_state(CRemoteDevice device, CRemoteDevice::Connection_Status status, QString message, int code);

 signals:
  // Selects a tab: 0 the trusted accounts, 1 the login management.
  void setTopNavigation(const int& index);

 private:
  QTabBar* m_tabs;
};
