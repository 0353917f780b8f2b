// Binds a WeChat account to the signed-in account by QR code.
#pragma once

#include <QDialog>

class CDialogWeixinQrBind : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogWeixinQrBind(QWidget *parent);
};
