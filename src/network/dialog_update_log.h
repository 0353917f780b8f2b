// Offers an available update, built from the update's configuration text.
#pragma once

#include <QDialog>
#include <QString>

class CDialogUpdateLog : public QDialog {
  Q_OBJECT

 public:
  CDialogUpdateLog(QWidget *parent, QString configContent);

  const QString &configContent() const { return config; }

 private:
  QString config;
};
