// Changes the log-in password after SMS verification.
#pragma once

#include <QDialog>

class CDialogSettingsChangeLoginPassword : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogSettingsChangeLoginPassword(QWidget *parent);
};
