// The log-in and registration dialog.
#pragma once

#include <QDialog>

class CDialogLogin : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogLogin(QWidget *parent);
};
