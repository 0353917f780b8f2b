// The base of the main window's pages: the page-level hooks the main window calls and the
// machine facts every page may follow.
#pragma once

#include <QString>
#include <QWidget>

#include "user/user.h"

class IViewBase : public QWidget {
  Q_OBJECT

 public:
  explicit IViewBase(QWidget* parent = nullptr);
  ~IViewBase() override = default;

  // The application is closing for good.
  virtual void closeCall() {}
  virtual void lockCall() {}
  virtual void hideCall() {}

 public slots:
  virtual void slotLocalAddressChanged(QString) {}
  virtual void slotWifiNameChanged(QString) {}
  virtual void slot_user_login_changed(User, bool, bool) {}
  virtual void slot_setting_changed(int) {}

 signals:
  void signalClickedNavButton(int index);
  void signalUpdateToVersion(QString version);
};
