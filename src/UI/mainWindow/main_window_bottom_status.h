// The main window's bottom status bar: the cast privacy mode or, while the messaging server
// is not reached, the connection state with a reconnect button; the client-version notices;
// the version, links, log-output button and (developer builds) the connection code. It holds
// no logic: the main window sets what it shows and handles its signals.
#pragma once

#include <QString>
#include <QWidget>

class QHelperPushButton;
class QLabel;
class QPushButton;
class QRotateCtrlSc;
class QSvgLabelSc;

class CWidgetMainWindowBottomStatus : public QWidget {
  Q_OBJECT

 public:
  explicit CWidgetMainWindowBottomStatus(QWidget* parent = nullptr);

  // Widths of 0 or less keep the current widths.
  void setCastPrivacyModeDisplay(const QString& modeText, const QString& helpText, int buttonWidth, int areaWidth);
  // Only updates the connection area; it does not switch areas.
  void showMqttConnectingStatus(const QString& text);
  void showMqttConnectedStatus();
  void showMqttConnectionErrorStatus(const QString& text);
  void showMqttDisconnectedStatus(const QString& text);
  // Only in developer builds, where the label shows.
  void setConnectionCode(const QString& code);
  void setNewVersionVisible(bool visible);
  void setLoggerOutSettingVisible(bool visible);
  // An empty text keeps the notice's current text.
  void showClientVerifyStopTooltip(const QString& text);
  void showClientVerifyWarningTooltip(const QString& text);
  void hideClientVerifyTooltips();

  QWidget* stopTooltip() const { return m_pStopTooltip; }
  QWidget* warningTooltip() const { return m_pWarningTooltip; }
  QLabel* warningTooltipLabel() const { return m_pWarningTooltipLabel; }
  QLabel* stopTooltipLabel() const { return m_pStopTooltipLabel; }
  QWidget* privacyWidget() const { return m_pPrivacyWidget; }
  QWidget* mqttWidget() const { return m_pMqttWidget; }
  QLabel* mqttStatusLabel() const { return m_pMqttStatusLabel; }
  QPushButton* reconnectButton() const { return m_pReconnectButton; }
  QRotateCtrlSc* loadingIcon() const { return m_pLoadingIcon; }
  QPushButton* privacyModeButton() const { return m_pPrivacyModeButton; }
  QHelperPushButton* privacyHelpButton() const { return m_pPrivacyHelpButton; }
  QPushButton* loggerOutButton() const { return m_pLoggerOutButton; }
  QLabel* connectionCodeLabel() const { return m_pConnectionCodeLabel; }
  QLabel* versionLabel() const { return m_pVersionLabel; }
  QPushButton* checkUpdateButton() const { return m_pCheckUpdateButton; }
  QSvgLabelSc* newVersionIcon() const { return m_pNewVersionIcon; }

 signals:
  void signalReconnectClicked();
  void signalPrivacySettingClicked();
  void signalLoggerOutSettingClicked();
  void signalContactUsClicked();
  // Declared for the main window's feedback handling; no control of the bar emits it.
  void signalFeedbackClicked();
  void signalOfficialAccountClicked();
  void signalCheckUpdateClicked();
  void signalTooltipUpdateClicked();

 private:
  QWidget* buildPrivacyArea();
  QWidget* buildMqttArea();
  QWidget* buildNotice(bool stop);

  QWidget* m_pStopTooltip = nullptr;
  QWidget* m_pWarningTooltip = nullptr;
  QLabel* m_pWarningTooltipLabel = nullptr;
  QLabel* m_pStopTooltipLabel = nullptr;
  QWidget* m_pPrivacyWidget = nullptr;
  QWidget* m_pMqttWidget = nullptr;
  QLabel* m_pMqttStatusLabel = nullptr;
  QPushButton* m_pReconnectButton = nullptr;
  QRotateCtrlSc* m_pLoadingIcon = nullptr;
  QPushButton* m_pPrivacyModeButton = nullptr;
  QHelperPushButton* m_pPrivacyHelpButton = nullptr;
  QPushButton* m_pLoggerOutButton = nullptr;
  QLabel* m_pConnectionCodeLabel = nullptr;
  QLabel* m_pVersionLabel = nullptr;
  QPushButton* m_pCheckUpdateButton = nullptr;
  QSvgLabelSc* m_pNewVersionIcon = nullptr;
};
