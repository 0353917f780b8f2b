// The program's main window: a fixed 1000 × 680 frameless shadow window made of the left
// navigation, the caption, the page stack and the bottom status bar, with the tray icon and the controllers that run the start-up and the window's commands. It has
// no controller interfaces of its own: each forwarding member hands its arguments, unchanged,
// to the controller that owns the feature, and does nothing while that controller is not
// part of the program yet.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QSystemTrayIcon>
#include <QThread>

#include <functional>

#include "UI/controllers/user_notify.h"
#include "controlUI/system_tray_ex.h"
#include "device/remote_device.h"
#include "proto/internal.pb.h"
#include "task/get_screen_castlane_info_task.h"
#include "task/upload_trust_user_info_task.h"
#include "qtessella/QShadowWindow.h"
#include "user/user.h"

class CVideoEditManager;
class CWidgetMainWindowBottomStatus;
class CWidgetMainWindowContent;
class CWidgetMainWindowLeftNav;
class CWidgetMainWindowTopCaption;
class MainWindowMqttController;
class MainWindowNativeDeviceController;
class MainWindowStartupController;
class MainWindowWindowCommandController;

class MainWindow : public QShadowWindow {
  Q_OBJECT

 public:
  // What the window reaches outside the program's own objects. Empty members do nothing;
  // the program entry fills them with the wired cast manager and the application's quit.
  struct Environment {
    std::function<void()> startWiredCast;  // the wired cast manager's init()
    std::function<void()> stopWiredCast;   // its staged stop
    std::function<void(const User&, bool, bool)> wiredUserLoginChanged;
    std::function<void()> quitApplication;  // ends the event loop
    std::function<void()> showSettingsDialog;  // opens the settings dialog, or raises the open one
    QString updaterConfigFile;  // the updater record; default "<application folder>/config.ini"
  };

  explicit MainWindow(Environment environment = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The main window while one exists, else null. GUI thread.
  static MainWindow* getMainWindow();

  static QSize getWindowSizeForStartup() { return {1000, 680}; }
  static QPoint getShadowSizeForStartup() { return {0, 0}; }

  // ---- Native device controller ----
  void initializeNativeDeviceControllerForStartup();
  void GetScreenCastlaneInfo();
  QString makeScreenCastExchangeJson() const;
  void updateWirelessBroadcastContent();
  void onNativeDeviceReadyFromMqtt();
  void updateUiBySettingChanged();

  // ---- Update controller ----
  void syncInstalledVersionMetadataForStartup() {}
  void prepareExitWithUpdate() {}
  bool isExitWithUpdate() const { return false; }
  void launchUpdaterAndQuit() {}
  void initializeUpdateAndUserControllersForStartup() {}

  // ---- User controller ----
  void checkLoginStateForStartup() {}
  void checkLoginState() {}
  void initUserLogin() {}
  void initializeUserLoginAfterNativeDeviceReady() {}
  void loginSeccessAndGetAccountInfo(const QString&, const QString&) {}
  void updateUserInfoDisplay() {}
  void afterLogout() {}
  void requestUserLogoutFromMqtt(bool quitting) { slot_user_logout(quitting); }

  // ---- Start-up controller ----
  void showGuidePage();
  void stopTimersForFinalClose();

  // ---- MQTT controller ----
  void showMqttFirstErrorMsgTips();

  void setMqttOnlineState(bool online) { m_mqttOnline = online; }
  bool mqttOnlineState() const { return m_mqttOnline; }

  // ---- Bottom status bar ----
  void showMqttConnectingStatus(const QString& text);
  void showMqttConnectedStatus();
  void showMqttConnectionErrorStatus(const QString& text);
  void showMqttDisconnectedStatus(const QString& text);
  void setBottomConnectionCode(const QString& code);
  void setNewVersionVisible(bool visible);
  void showClientVerifyStopTooltip(const QString& text);
  void showClientVerifyWarningTooltip(const QString& text);
  void hideClientVerifyTooltips();
  void updateCastPrivacyModeDisplay();
  void setLoggerOutSettingVisible(bool visible);
  CWidgetMainWindowBottomStatus* bottomStatus() const { return m_bottomStatus; }

  // ---- Navigation, pages and caption ----
  CWidgetMainWindowLeftNav* leftNav() const { return m_leftNav; }
  CWidgetMainWindowTopCaption* topCaption() const { return m_caption; }
  CWidgetMainWindowContent* content() const { return m_content; }
  void connectScreenCastlaneInfoTask(CTaskGetScreenCastlaneInfo* task);
  void updateReceiveCastQrCode();
  void connectDeviceCodeErrorSignal(QObject* sender, const char* signal);
  void updateTopCaptionUserInfoDisplay(const User& user);
  void resetTopCaptionUserInfoDisplay();
  void setTopCaptionUserLoginState(bool loggedIn);
  void hideUserInfoDialog() {}
  void updateUserInfoDialogAccountInfo(const User&, int) {}
  void closeCastingWindowsAfterLogout() {}
  void closeVideoEditAfterLogout();
  CVideoEditManager* getVideoEditManager() const { return m_videoEditManager; }
  void uploadTrustUserInfoForStartup();

  // ---- Start-up and final close ----
  QThread* createWebLogThreadForStartup();
  QThread* webLogThread() const { return m_webLogThread; }
  void waitWebLogThreadForFinalClose(int milliseconds);
  bool beginWindowCommandQuitClear();
  void stopControllersForFinalClose();
  void stopCastManagersForFinalClose();
  void finalizeCloseFromUserFlow(bool quitting);
  void startWiredCastManager();
  void quitApplication();
  // The settings dialog lives above the window's library; the program hands in how to show it.
  void showSettingsDialog();
  QString updaterConfigFile() const;
  QSystemTrayEx* trayIcon() const { return m_tray; }
  void deleteTrayIcon();

  MainWindowNativeDeviceController* nativeDeviceController() const { return m_nativeDeviceController; }
  MainWindowStartupController* startupController() const { return m_startupController; }
  MainWindowMqttController* mqttController() const { return m_mqttController; }
  MainWindowWindowCommandController* windowCommandController() const { return m_windowCommandController; }

 signals:
  void signalUserLogout(bool quitting);
  void signalUserLoginChanged(User user, bool loggedIn, bool quitting);
  void signalUserControlResult(int type, QString reply);
  void signalUserNotify(QSharedPointer<CUserNotifyBase> notice);
  void signalQuitMqttConnect();
  // The user asks for a new connection to the messaging server.
  void signalReconnectMqtt();
  void signalUserAccountInfoChanged();
  void signalCancelDownload();
  // New LAN discovery broadcast content.
  void signalWirelessBroadcastDeviceInfo(QString content);
  void setLeftNavigation(const int& index);
  // Open pop-up menus close.
  void signalClosePopupMenus();

 public slots:
  void slotCompleted();
  void slot_check_is_develop_build(int step);

  // Update controller.
  void slotUpdateVersion(bool, int, int, int, int, int, QString) {}
  void slotUpdateDownloadFinished(QString) {}
  void slotUpdateSilentDownloadFinished(QString) {}
  void slot_timer_query_client_verify() {}

  // User controller.
  void onUserControlResult(int, QString) {}
  void slot_user_log_out_result(bool) {}
  void slot_check_user_login_state(QString, QString, bool) {}
  void slot_get_user_account_info(User, int) {}
  void slot_get_user_account_info_from_login(User, int) {}
  // Until the account controllers join, a logout while quitting goes straight to the final close.
  void slot_user_logout(bool quitting);
  void slot_user_login_changed(User, bool, bool) {}
  void slot_user_login_changed_by_login_dialog(User, bool, bool) {}
  void slot_user_login_token_changed(QString, QString) {}
  void slot_user_mgr_readData(int, QString) {}
  void slot_user_nofity(QSharedPointer<CUserNotifyBase>) {}
  void slot_mqtt_user_ad_notify(QString) {}
  void slot_user_exchange_password(int action);

  // MQTT controller.
  void slot_computer_finish();
  void slot_mqtt_connected();
  void slot_mqtt_disconnected();
  void slot_mqtt_err(int code, QString text);
  void slot_mqtt_connect_step_changed(int step);
  // User notices join with the notification controller.
  void slot_mqtt_user_nofity(QString) {}
  void slot_receive_mqtt_p2p_message(QString topic, QString sender, QString text);
  void slot_mqtt_device_info_update(CRemoteDevice device);
  void slot_user_logout_command(QString text);
  void slot_receive_mqtt_message(QString text);
  void slot_netScreenCastAuthTrustMessage(CRemoteDevice device, proto::internal::RequestEvent event,
                                          std::function<void(proto::internal::RequestResult)> answer);

  // Banner of the left navigation (joins with the main frame).
  void slot_timer_query_banner_ad() {}

  // The wired cast manager's login reaction.
  void wiredCastUserLoginChanged(User user, bool loggedIn, bool quitting);

  // Tray commands, connected by name from the tray icon.
  void slotTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
  void slotShowSettingDialog();
  void slotFeedBack();
  void slotAbout();
  void slotQuitApp(bool confirm = true);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The process-wide pointer behind getMainWindow(): the first window registers.
  static void registerMainWindow(MainWindow* window);
  static void unregisterMainWindow(MainWindow* window);
  void buildLayout();
  void connectFrame();
  void onNavigationClicked(int id);
  void onLeftNavigation(const int& index);

  Environment m_environment;
  CWidgetMainWindowLeftNav* m_leftNav = nullptr;
  CWidgetMainWindowTopCaption* m_caption = nullptr;
  CWidgetMainWindowContent* m_content = nullptr;
  CWidgetMainWindowBottomStatus* m_bottomStatus = nullptr;
  MainWindowNativeDeviceController* m_nativeDeviceController = nullptr;
  MainWindowWindowCommandController* m_windowCommandController = nullptr;
  MainWindowMqttController* m_mqttController = nullptr;
  MainWindowStartupController* m_startupController = nullptr;
  CVideoEditManager* m_videoEditManager = nullptr;
  QPointer<QSystemTrayEx> m_tray;
  QPointer<QThread> m_webLogThread;
  QList<QPointer<CTaskGetScreenCastlaneInfo>> m_castCodeTasks;
  QList<QPointer<QTaskUploadTrustUserInfo>> m_trustUploads;
  bool m_mqttOnline = false;
  bool m_quitClearing = false;
};
