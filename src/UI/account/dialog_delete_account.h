// The account-deletion request: a 360 x 440 dialog headed by its title.
#pragma once

#include <QString>

#include "controlUI/shadow_dialog.h"

class CDialogDeleteAccount : public QShadowDialog {
  Q_OBJECT

 public:
  CDialogDeleteAccount(const QString &title, QWidget *parent);
};
