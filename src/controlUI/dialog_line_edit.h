// The modal one-line dialog that edits the remark of one trusted user; OK stores it.
#pragma once

#include <QString>

#include "qtessella/QShadowWindow.h"
#include "user/trust_user_info.h"

class QPushButton;
class QSvgLabelSc;
class QZephLineEdit;

class QDialogLineEdit : public QBaseDialog {
  Q_OBJECT

 public:
  QDialogLineEdit(const QString& title, TrustUserInfo info, QWidget* parent);

  void setTitleIcon(const QString& path, int rows, int columns, int row, int column);

  QZephLineEdit* lineEdit() const { return edit; }
  QPushButton* okButton() const { return ok; }
  QPushButton* cancelButton() const { return cancel; }

 private:
  QWidget* buildTitleBar();
  void onOk();

  QSvgLabelSc* titleIcon = nullptr;
  QString title;
  TrustUserInfo info;
  QZephLineEdit* edit = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};
