// The main window's bottom status bar: the connection to the messaging server (status line,
// spinner, connected and failed marks, retry), the client-version notices and the new-version
// mark, this computer's connection code and the cast privacy mode.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class CWidgetMainWindowBottomStatus : public QWidget {
  Q_OBJECT

 public:
  explicit CWidgetMainWindowBottomStatus(QWidget* parent = nullptr);

  void showMqttConnectingStatus(const QString& text);
  void showMqttConnectedStatus();
  void showMqttConnectionErrorStatus(const QString& text);
  void showMqttDisconnectedStatus(const QString& text);
  void showClientVerifyStopTooltip(const QString& text);
  void showClientVerifyWarningTooltip(const QString& text);
  void hideClientVerifyTooltips();
  void setNewVersionVisible(bool visible);
  void setConnectionCode(const QString& code);
  // Empty texts hide the privacy display.
  void setCastPrivacyMode(const QString& title, const QString& line);

  // What the bar shows, for tests.
  QLabel* statusLine() const { return m_statusLine; }
  QLabel* spinner() const { return m_spinner; }
  bool spinnerRunning() const;
  QLabel* connectedMark() const { return m_connectedMark; }
  QLabel* failedMark() const { return m_failedMark; }
  QPushButton* retryButton() const { return m_retry; }
  QLabel* stopNotice() const { return m_stopNotice; }
  QLabel* warningNotice() const { return m_warningNotice; }
  QLabel* newVersionMark() const { return m_newVersionMark; }
  QLabel* connectionCode() const { return m_connectionCode; }
  QLabel* privacyTitle() const { return m_privacyTitle; }
  QLabel* privacyLine() const { return m_privacyLine; }

 signals:
  // The user asks for a new connection to the messaging server.
  void signalRetryClicked();

 private:
  void turnSpinner();

  QLabel* m_connectedMark;
  QLabel* m_failedMark;
  QLabel* m_spinner;
  QTimer* m_spinnerTimer;
  int m_spinnerAngle = 0;
  QLabel* m_statusLine;
  QPushButton* m_retry;
  QLabel* m_stopNotice;
  QLabel* m_warningNotice;
  QLabel* m_newVersionMark;
  QLabel* m_connectionCode;
  QLabel* m_privacyTitle;
  QLabel* m_privacyLine;
};
