// Changes the bound phone after SMS verification of the old and the new number.
#pragma once

#include <QDialog>

class CDialogSettingsChangePhoneVerify : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogSettingsChangePhoneVerify(QWidget *parent);
};
