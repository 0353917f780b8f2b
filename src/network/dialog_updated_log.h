// Tells the user which version was just installed and what changed in it. Not modal.
#pragma once

#include <QString>

#include "qtessella/QShadowWindow.h"

class QTextBrowser;

class CDialogUpdatedLog : public QBaseDialog {
  Q_OBJECT

 public:
  CDialogUpdatedLog(QWidget* parent, const QString& version, const QString& log);

  QTextBrowser* logView() const { return m_log; }

 private:
  QTextBrowser* m_log;
};
