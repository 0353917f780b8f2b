// One device of the account's device list as an entry in one of three heights: its name, a
// mark when it is this computer, and a hint to add it to the list.
#pragma once

#include <QPushButton>

#include "device/remote_device.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QUnbindMachinePushButton : public QPushButton {
  Q_OBJECT

 public:
  class QUnbindMachinePushButtonStyle : public QProxyStyleBaseButton {
   public:
    explicit QUnbindMachinePushButtonStyle(CRemoteDevice device);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    void setDisplayModel(int model) { displayModel = model; }
    void updateDeviceInfo(CRemoteDevice value) { device = std::move(value); }

    int displayModel = 1;
    CRemoteDevice device;
  };

  QUnbindMachinePushButton(QWidget *parent, CRemoteDevice device);
  ~QUnbindMachinePushButton() override;

  void setDisplayModel(int model);
  void updateDeviceInfo(CRemoteDevice device);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QUnbindMachinePushButtonStyle *style = nullptr;
  int displayModel = 1;
  CRemoteDevice device;
};
