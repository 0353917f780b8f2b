// A plain push button with a translucent overlay by its state.
#pragma once

#include "controlUI/base_button.h"

class QDeviceMgrBtn : public controlui::QBaseButton {
  Q_OBJECT

 public:
  explicit QDeviceMgrBtn(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;
};
