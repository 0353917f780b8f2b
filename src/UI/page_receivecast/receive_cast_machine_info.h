// The machine-information card of the receive page's guide sections: this computer's device
// name, IP address and Wi-Fi network on one line, or a network error with a help link.
#pragma once

#include <QStackedWidget>
#include <QString>

class QLabel;

class QReceiveCastMachineInfo : public QStackedWidget {
  Q_OBJECT

 public:
  QReceiveCastMachineInfo(const QString& normalName, const QString& errorName, const QString& machineName,
                          const QString& ip, const QString& wifi, const QString& errorText, const QString& helpText,
                          QWidget* parent);
  QReceiveCastMachineInfo(const QString& errorName, const QString& machineName, const QString& ip,
                          const QString& wifi, const QString& errorText, const QString& helpText, QWidget* parent);

  void setMachineName(const QString& text);
  void setIpAddress(const QString& text);
  void setWifiName(const QString& text);
  void showNormal();
  void showError(const QString& text);

  QLabel* machineNameLabel() const { return m_machineName; }
  QLabel* ipLabel() const { return m_ip; }
  QLabel* wifiNameLabel() const { return m_wifi; }
  QLabel* errorLabel() const { return m_error; }

  // Shows `text` elided at the right when it is wider than the label, with the full text as
  // tool tip; a null label is skipped.
  static void setElidedLabelText(QLabel* label, const QString& text);

 private:
  QLabel* m_machineName = nullptr;
  QLabel* m_ip = nullptr;
  QLabel* m_wifi = nullptr;
  QLabel* m_error = nullptr;
};
